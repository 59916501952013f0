#pragma once
// A ready filter for addresses: appends its arguments to a URL as query parameters
// (sorted, percent-escaped as the HTTP client writes a query), after "?" or "&" as the URL
// needs. No reader request installs it.
#include <QString>
#include <QVariantMap>
#include <memory>

namespace zq {

class ZQRRequest;

class ZQRUrlArgumentsFilter {
 public:
  explicit ZQRUrlArgumentsFilter(QVariantMap arguments) : m_arguments(std::move(arguments)) {}
  static std::shared_ptr<ZQRUrlArgumentsFilter> filterWithArguments(QVariantMap arguments) {
    return std::make_shared<ZQRUrlArgumentsFilter>(std::move(arguments));
  }

  const QVariantMap& arguments() const { return m_arguments; }
  QString filterUrl(const QString& url, const ZQRRequest& request) const;

 private:
  QVariantMap m_arguments;
};

}  // namespace zq
