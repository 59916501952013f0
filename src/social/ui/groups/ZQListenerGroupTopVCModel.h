#pragma once
// The model of a group's main screen: the group id and the record shown, and the one load
// of the group's detail. It stores nothing from the reply and reads no cache; the screen
// does both.
#include "app/ui/ZQBaseVCModel.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupDetail;

class ZQListenerGroupTopVCModel : public ZQBaseVCModel {
  Q_OBJECT
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQListenerGroupTopVCModel* model)>;
  using ListFailure = std::function<void(const std::shared_ptr<const ZQError>& error, ZQListenerGroupTopVCModel* model)>;

  explicit ZQListenerGroupTopVCModel(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  qint64 groupId() const { return m_groupId; }
  void setGroupId(qint64 groupId) { m_groupId = groupId; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail) { m_groupDetail = std::move(detail); }

  // A one-element list with the group (empty when the reply held none), or the error.
  void loadGroupDetail(ListSuccess success, ListFailure failure);

 private:
  qint64 m_groupId = 0;
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
};

}  // namespace zq
