#pragma once
// Checks of user input: each is a whole-text match of one pattern.
#include <QString>

class ZQCheckDataTool {
 public:
  // Mail address whose last domain label has 2 to 4 letters.
  static bool checkForEmail(const QString& text);
  // 11 digits: "1", one of 3 4 5 7 8, then 9 digits.
  static bool checkForMobilePhoneNo(const QString& text);
  // Fixed-line number: 3- or 4-digit area code, "-", 7 or 8 digits.
  static bool checkForPhoneNo(const QString& text);
  // 15 digits, or 17 digits and a digit or "X".
  static bool checkForIdCard(const QString& text);
  // ASCII letters and digits, `shortest` to `longest` of them.
  static bool checkForPasswordWithShortest(int shortest, int longest, const QString& password);
  static bool checkForNumberAndCase(const QString& text);
  static bool checkForLowerCase(const QString& text);
  static bool checkForUpperCase(const QString& text);
  static bool checkForLowerAndUpperCase(const QString& text);
  // Not empty and none of % & ' , ; = ? $ ".
  static bool checkForSpecialChar(const QString& text);
  // ASCII digits, the empty text included.
  static bool checkForNumber(const QString& text);
  // Exactly `length` digits, or a range when `length` is "m,n".
  static bool checkForNumberWithLength(const QString& length, const QString& text);
  // Whole-text match of `pattern` (ICU-like: \d and friends cover all scripts).
  static bool baseCheckForRegEx(const QString& pattern, const QString& text);
};
