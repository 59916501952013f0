/*
 * Appends the encoded arguments with the joiner the URL needs: for a=1, "x" and "x?" both give
 * "x?a=1", while "x?b=2" gives "x?b=2&a=1".
 */
#include "reader/framework/network/ZQRUrlArgumentsFilter.h"

#include "platform/net/HttpRequest.h"

namespace zq {

QString ZQRUrlArgumentsFilter::filterUrl(const QString& url, const ZQRRequest&) const {
  if (m_arguments.isEmpty()) return url;
  const QString query = QString::fromLatin1(encodeArguments(m_arguments));
  if (!url.contains(QLatin1Char('?'))) return url + QLatin1Char('?') + query;
  if (url.endsWith(QLatin1Char('?')) || url.endsWith(QLatin1Char('&'))) return url + query;
  return url + QLatin1Char('&') + query;
}

}  // namespace zq
