#pragma once

#include <QString>

namespace sw {

class Database;

// Creates the exam tables (exams, exam_keys, exam_roster, exam_scans,
// exam_decisions, exam_schema) where they are missing and upgrades tables an
// earlier version of the program made, in one transaction that a second
// program doing the same waits for; tables of a newer version than this
// program knows are refused.
bool prepareExamTables(const Database& database, QString* error = nullptr);

} // namespace sw
