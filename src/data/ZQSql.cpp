/*
 * Builds statements in two ways: fixed text is referenced in place, while text with a table name
 * is copied and filled in after the name has been checked.
 */
#include "data/ZQSql.h"

#include "data/ZQDataLog.h"

namespace zq {

bool isSafeSqlIdentifier(const QString& name) {
  if (name.isEmpty()) return false;
  // Compared by ASCII ranges rather than QChar::isLetter, which would also accept letters such as
  // "é".
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                    u == '_';
    if (!ok) return false;
  }
  return true;
}

// fromRawData copies nothing; this holds because the text comes from a string literal, which lives
// as long as the program.
ZQStatement::ZQStatement(ZQSqlText sql, QVariantList values)
    : m_sql(QByteArray::fromRawData(sql.text().data(), qsizetype(sql.text().size()))),
      m_values(std::move(values)) {}

ZQStatement ZQStatement::onTable(ZQSqlText sql, const QString& table, QVariantList values) {
  ZQStatement statement;
  statement.m_values = std::move(values);
  if (!isSafeSqlIdentifier(table)) {
    // The name is outside input of unknown origin: log its length only.
    qCWarning(lcData) << "refused a statement on a table name that is not a plain identifier"
                      << "(length" << table.size() << ")";
    statement.m_valid = false;
    return statement;
  }
  statement.m_sql = QByteArray(sql.text().data(), qsizetype(sql.text().size()));
  // The check above left only ASCII, so toLatin1 loses nothing: "DELETE FROM %T" with "home"
  // becomes "DELETE FROM home".
  statement.m_sql.replace("%T", table.toLatin1());
  return statement;
}

}  // namespace zq
