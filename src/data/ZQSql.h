#pragma once
// Statements handed to the database runners. A statement's text is fixed SQL written in
// the source (ZQSqlText accepts string literals only, checked at compile time); every
// value travels separately as a bound parameter. A table named at run time (the
// key-value stores' cache tables) goes through ZQStatement::onTable, which accepts only
// names made of letters, digits and underscores.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstddef>
#include <string_view>

namespace zq {

class ZQSqlText {
 public:
  template <std::size_t N>
  consteval ZQSqlText(const char (&literal)[N]) : m_text(literal, N - 1) {}  // NOLINT(google-explicit-constructor)
  constexpr std::string_view text() const { return m_text; }

 private:
  std::string_view m_text;
};

// True for a non-empty name made only of [A-Za-z0-9_].
bool isSafeSqlIdentifier(const QString& name);

class ZQStatement {
 public:
  ZQStatement(ZQSqlText sql, QVariantList values = {});  // NOLINT(google-explicit-constructor)
  // `sql` with every "%T" replaced by `table`. A name that is not a safe identifier makes
  // an invalid statement, which every runner refuses without running anything.
  static ZQStatement onTable(ZQSqlText sql, const QString& table, QVariantList values = {});

  bool isValid() const { return m_valid; }
  const QByteArray& sql() const { return m_sql; }
  const QVariantList& values() const { return m_values; }

 private:
  ZQStatement() = default;
  QByteArray m_sql;
  QVariantList m_values;
  bool m_valid = true;
};

}  // namespace zq
