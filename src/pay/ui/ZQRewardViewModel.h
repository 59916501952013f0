#pragma once
// Everything of a tip that is not layout: the tipped entity and the track playing from
// it, the pay types offered and the one chosen (remembered across launches under
// "DuneCastRewardPayType"), the amounts offered (server strategies, whole yuan), and the
// order placed and paid through the payment manager. A paid tip is announced with
// "kZQRewardViewModelDidRewardEntity". Main thread.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "API/ZQError.h"
#include "screen/ui/ZQBaseVCModel.h"

namespace zq {

inline constexpr const char* kRewardPayTypeDefaultsKey = "DuneCastRewardPayType";

class ZQRewardViewModel : public ZQBaseVCModel {
 public:
  enum PayType : qint64 { kPayTypeWeChat = 0, kPayTypeAlipay = 1, kPayTypeCoin = 2 };
  using Success = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // Resolves the remote switch, the largest amount, the pay type, the amount list and the
  // default amount, in that order.
  explicit ZQRewardViewModel(QObject* parent = nullptr);

  qint64 maxRewardMoney() const { return m_maxRewardMoney; }
  const QStringList& rewardMoneyList() const { return m_rewardMoneyList; }
  // Null when no strategy gives one.
  const QString& defaultMoney() const { return m_defaultMoney; }
  bool isCloseThirdPartsPayType() const { return m_isCloseThirdPartsPayType; }
  // Null unless the player plays this very entity.
  const QString& currentPlayTrackIdStr() const { return m_currentPlayTrackIdStr; }

  qint64 entityId() const { return m_entityId; }
  qint64 entityType() const { return m_entityType; }
  // Each refreshes the playing track.
  void setEntityId(qint64 entityId);
  void setEntityType(qint64 entityType);

  qint64 payType() const { return m_payType; }
  // Also stores it under "DuneCastRewardPayType" at once.
  void setPayType(qint64 payType);
  bool isWechatInstalled() const;
  // [0, 1, 2] with WeChat installed, else [1, 2].
  QList<qint64> availablePayTypes() const;

  // Places and pays the tip order of `amount` fen with the current pay type. One
  // callback runs later, on the main thread.
  void rewardWithMoneyAmount(qint64 amount, const QString& leaveMsg, Success success, Failure failure);

  // The trade type of the order: 28 for a book (entity type 4), 29 otherwise.
  static quint64 tradeTypeForEntityType(qint64 entityType);
  // The order's "attach": the message as the JSON object {"leaveMsg": …}; empty for an
  // empty message.
  static QString attachForLeaveMsg(const QString& leaveMsg);

 private:
  void getRemoteSwitchForPayType();
  void getMaxMoney();
  void getDefaultPayType();
  void getRewardMoneyList();
  void getDefualtRewardMoney();
  void getCurrentPlayTrackId();

  qint64 m_maxRewardMoney = 0;
  QStringList m_rewardMoneyList;
  QString m_defaultMoney;
  bool m_isCloseThirdPartsPayType = false;
  QString m_currentPlayTrackIdStr;
  qint64 m_entityId = 0;
  qint64 m_entityType = 0;
  qint64 m_payType = kPayTypeCoin;
};

}  // namespace zq
