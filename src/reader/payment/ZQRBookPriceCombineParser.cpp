/*
 * Splits a parallel gateway reply into its parts and gives each to the parser its action name
 * selects. The results and errors of both part parsers are then merged into this parser's own,
 * which callers read as one outcome.
 */
#include "reader/payment/ZQRBookPriceCombineParser.h"

#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"
#include "reader/payment/ZQRGatewayPart.h"

namespace zq {

QString ZQRBookPriceCombineParser::actionNameOfApiName(const QString& name) { return ZQRRequest::actionName(name); }

bool ZQRBookPriceCombineParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRGatewayParallelApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRBookPriceCombineParser::parseWithJSONObject(const QJsonValue& reply) {
  // Nothing of an earlier reply stays.
  setDatas({});
  setError(std::nullopt);
  // A failed envelope ends the call here, so the part parsers of the previous call stay in place.
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  m_priceParser = std::make_shared<ZQRBookPriceParser>();
  m_chapterParser = std::make_shared<ZQRChapterListParser>(m_bookId);
  const QList<ZQRGatewayPart> parts = zqrGatewayParts(reply);
  if (parts.isEmpty()) {
    setError(ZQRApiError::errorDataListEmpty());
    return false;
  }
  QVariantList combined;
  for (const ZQRGatewayPart& part : parts) {
    ZQRBaseParser* parser = nullptr;
    if (part.action == QLatin1String("bookPrice.action")) parser = m_priceParser.get();
    if (part.action == QLatin1String("bookResources.action")) parser = m_chapterParser.get();
    // Parts of other actions are skipped without failing the reply.
    if (!parser) continue;
    // A part that is not JSON (or has no result) gives its parser nothing to read.
    parser->parseWithJSONObject(part.reply.value_or(QJsonValue()));
    // A part that gave nothing adds no empty list, so a position in `datas` does not tell which
    // part it came from.
    if (!parser->datas().isEmpty()) combined.append(QVariant(parser->datas()));
  }
  setDatas(combined);
  if (m_chapterParser->error()) {
    setError(m_chapterParser->error());
  } else if (m_priceParser->error()) {
    setError(m_priceParser->error());
  } else {
    setError(std::nullopt);
  }
  return !error();
}

}  // namespace zq
