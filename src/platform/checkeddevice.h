#pragma once

#include <QIODevice>
#include <QString>

namespace sw {

// Passes writes on to a device and remembers the first that fell short: a
// full disk or a file-size limit. Writers such as Qt's PDF and SVG engines
// never look at what write() returns, and a write cut short sets no error on
// a file, so without it a cut file would be taken for a whole one.
class CheckedDevice : public QIODevice
{
public:
    explicit CheckedDevice(QIODevice& target);

    bool failed() const { return !m_failure.isEmpty(); }
    // Why a write fell short, as the system says it; empty while none did.
    const QString& failure() const { return m_failure; }
    // The bytes the target took.
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    QString m_failure;
    qint64 m_written = 0;
};

} // namespace sw
