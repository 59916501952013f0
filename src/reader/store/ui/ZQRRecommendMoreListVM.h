#pragma once
// Every book of one recommendation slot ("listTypeValue", named "listTypeName"), shown by
// the generic book list screen. The slot's reply is cached for a day: within it the list
// comes from the cache and nothing is asked unless the user pulls down.
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ZQRRecommendBookListApi.h"

namespace zq {

class ZQRRecommendMoreListVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRRecommendMoreListVM";
  ZQRRecommendMoreListVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 type() const { return m_type; }
  const QString& typeName() const { return m_typeName; }

  QString cacheKey() const override;
  bool isDataEmpty() const override { return dataSourceValue().isEmpty(); }
  // Sections without books are dropped; the last row of the first one left is marked.
  static ZQRTableDataSource dataSourceWithModels(const QList<ZQList<ZQRRecommendBook>>& sections);

  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  qint64 m_type = 0;
  QString m_typeName;
};

}  // namespace zq
