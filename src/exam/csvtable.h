#pragma once

#include <QString>

namespace sw {

// A field quoted where a CSV reader (platform/csvreader.h) needs it.
QString csvField(const QString& text);

} // namespace sw
