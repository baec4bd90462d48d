#pragma once

#include <QString>

namespace sw {

// A text field quoted where a CSV reader (platform/csvreader.h) needs it.
// One beginning with "=", "+", "-", "@", a tab or a carriage return gets a
// leading apostrophe, so that a spreadsheet shows it as text instead of
// taking it for a formula; numbers are written as they are, without this.
QString csvField(const QString& text);

} // namespace sw
