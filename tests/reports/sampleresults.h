#pragma once

#include "exam/examdata.h"

namespace sw::test {

// An exam with two paper types asking different questions under the same
// numbers, read and scored without a template: paper A asks single-choice
// questions 1 to 4 (A, B, C, D, 2 points each), the multiple-choice question
// 5 (AC, 4 points, 1 for a part), the score-box question s6 and the optional
// group s7 / s8; paper B asks 1 to 4 (B, C, D, A, 2 points each), a
// single-choice question 5 of five options (E, 3 points) and s6. The list
// has a 班级 column.
//
//   A01 一班 A ok      all right, s6 10, chose s7: 8        total 30
//   A02 二班 A ok      q2 read BC, kept by a reviewer; q5 A;
//                      s6 4, chose s8: 9                     total 20
//   A03 一班 A absent  the absence mark filled and confirmed
//   A04 一班 A review  q3 read CD, not decided; s6 7, s7 5
//   B01 二班 B ok      q5 A; s6 7                            total 15
//   B02 一班 B ok      q1 read BD, decided B; s6 5           total 16
//   B03 二班 B absent  the absence mark filled and confirmed
//   X01 二班   missing no script
//
// Full marks: paper A 12 + 10 + 9 = 31 (s7 and s8 counted once, with the
// higher of their most points given), paper B 11 + 7 = 18.
ExamData twoPaperExam();

} // namespace sw::test
