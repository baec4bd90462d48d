#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace sw {

enum class DatabaseEngine
{
    SQLite,
    PostgreSQL,
};

// Where the program's database lies: a SQLite file (the default), or a
// database on a PostgreSQL server shared by an office, named by a URL
//   postgresql://user[:password]@host[:port]/dbname[?option=value&...]
// whose options are libpq connection parameters (sslmode, connect_timeout...).
struct DatabaseLocation
{
    DatabaseEngine engine = DatabaseEngine::SQLite;
    QString filePath;

    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString databaseName;
    QList<QPair<QString, QString>> options;

    // "host:port", the server named in messages.
    QString server() const;
    // The file, or the URL without its password: safe to show and to log.
    QString displayName() const;
};

// True for text that names a server database rather than a file.
bool isDatabaseUrl(const QString& text);

// Reads a file path or a postgresql:// URL. A URL without host or database
// name, with a bad port, or with an option libpq could not be given safely is
// refused with the reason in *error.
bool parseDatabaseLocation(const QString& text, DatabaseLocation& location,
                           QString* error = nullptr);

} // namespace sw
