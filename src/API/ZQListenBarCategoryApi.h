#pragma once
// The category tree of the store: book categories, or programme (radio) categories under
// parent 1000.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQCategory;

class ZQListenBarCategoryApi : public ZQParamsApi {
 public:
  static constexpr qint64 kRadioCategoryId = 1000;

  ZQListenBarCategoryApi(QVariantMap params, qint64 fId) : ZQParamsApi(std::move(params)), m_fId(fId) {}
  // "fid" and "open".
  static std::shared_ptr<ZQListenBarCategoryApi> initWithFid(qint64 fid, qint64 open);
  // "fid" alone.
  static std::shared_ptr<ZQListenBarCategoryApi> initWithFid(qint64 fid);
  // "sid" and "open"; fId stays 0.
  static std::shared_ptr<ZQListenBarCategoryApi> initWithSid(qint64 sid, qint64 open);

  qint64 fId() const { return m_fId; }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookType.action"); }
  // Radio categories (ZQRadioCategory records) when fId is 1000, book categories otherwise;
  // true when there is a list.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQCategory> categories;

  // The programme categories of a reply's "list": empty for a reply that is not an object
  // or has no "list", none when "list" is null or not an array.
  static ZQOptionalList<ZQCategory> getRadioCategoryListWithDatasource(const QJsonValue& reply);

 private:
  qint64 m_fId = 0;
};

}  // namespace zq
