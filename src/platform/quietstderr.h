#pragma once

namespace sw {

// Sends what is written to standard error to nowhere while it lives: for a
// library call that prints its own lines there (libxlsxwriter's "[ERROR]")
// where the caller reports the failure itself, in the user's language.
class QuietStandardError
{
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

} // namespace sw
