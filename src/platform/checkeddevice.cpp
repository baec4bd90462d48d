#include "platform/checkeddevice.h"

#include <cerrno>
#include <cstring>

namespace sw {

CheckedDevice::CheckedDevice(QIODevice& target) : m_target(target)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedDevice::readData(char*, qint64)
{
    return -1;
}

qint64 CheckedDevice::writeData(const char* data, qint64 size)
{
    if (failed())
        return -1;
    qint64 done = 0;
    while (done < size) {
        // A write cut short is tried again for the rest: the second attempt
        // fails with the reason the first one did not give.
        errno = 0;
        const qint64 n = m_target.write(data + done, size - done);
        if (n <= 0) {
            const int code = errno;
            m_failure =
                code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : m_target.errorString();
            if (m_failure.isEmpty())
                m_failure = QString::fromLocal8Bit(std::strerror(EIO));
            return -1;
        }
        done += n;
        m_written += n;
    }
    return done;
}

} // namespace sw
