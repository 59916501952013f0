/*
 * Works out what a tip may cost and how it is paid, then places the order. The constructor settles
 * the remote switch, the limit, the pay type and the amounts from strategies and user defaults;
 * the entity comes later through its two setters, which also look up the playing track.
 * rewardWithMoneyAmount turns these fields into an order for the payment manager and, once it is
 * paid, posts the notification, takes off any coins spent and calls back.
 */
#include "pay/ui/ZQRewardViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <limits>

#include "API/ZQListenBookOrderApi.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "app/ZQRemoteSwitch.h"
#include "app/ZQStrategyStore.h"
#include "base/InternalNullExtention.h"
#include "models/ZQEntityType.h"
#include "models/ZQServerCode.h"
#include "pay/ZQPayManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQCommentNotifications.h"

namespace zq {

namespace {


// The first strategy's text, or a null text when there is none.
QString rewardViewModelFirstValue(const ZQStrategyList& strategies) {
  // Null entries are skipped, so the first strategy that exists decides, even if its text is
  // empty.
  for (const auto& s : strategies) {
    if (s) return s->incDecValue;
  }
  return QString();
}

}  // namespace

// The switch has to be read before the pay type, because getDefaultPayType ends by testing it. The
// other steps do not depend on each other.
ZQRewardViewModel::ZQRewardViewModel(QObject* parent) : ZQBaseVCModel(parent) {
  getRemoteSwitchForPayType();
  getMaxMoney();
  getDefaultPayType();
  getRewardMoneyList();
  getDefualtRewardMoney();
}

void ZQRewardViewModel::getRemoteSwitchForPayType() {
  m_isCloseThirdPartsPayType = ZQRemoteSwitch::isRemoteSwitchOffForType(ZQRemoteSwitchTypeRewardOutsidePay);
}

void ZQRewardViewModel::getMaxMoney() {
  const QString text =
      rewardViewModelFirstValue(ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(
          QStringLiteral("RewardMaxNum")));
  // Held to the 64-bit range: a text beyond it reads as the largest value, never as 0.
  m_maxRewardMoney = text.isNull() ? 0
                                   : leadingInteger(text, std::numeric_limits<qint64>::min(),
                                                    std::numeric_limits<qint64>::max());
}

void ZQRewardViewModel::getDefaultPayType() {
  // A stored value outside the three pay types would start no payment at all: it counts
  // as no stored choice.
  const std::optional<QVariant> stored =
      UserDefaults::standard().objectForKey(QString::fromLatin1(kRewardPayTypeDefaultsKey));
  // ok stays false when nothing is stored or the value is no number, so the -1 is never used as a
  // type. A stored 1 is taken as it is; a stored 7 falls through to the strategy.
  bool ok = false;
  const qint64 storedType = stored ? stored->toLongLong(&ok) : -1;
  if (ok && storedType >= kPayTypeWeChat && storedType <= kPayTypeCoin) {
    setPayType(storedType);
  } else {
    // Tokens must match exactly, without spaces, and their order does not matter. "wxpay,alipay"
    // gives WeChat, or Alipay on a phone without WeChat; "wxpay" alone gives coins there. With no
    // strategy text neither token is found and coins remain.
    const QStringList tokens =
        rewardViewModelFirstValue(ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(
                                      QStringLiteral("RewardIOSPayType")))
            .split(QLatin1Char(','));
    const bool alipay = tokens.contains(QStringLiteral("alipay"));
    qint64 type = kPayTypeCoin;
    if (tokens.contains(QStringLiteral("wxpay"))) {
      type = isWechatInstalled() ? kPayTypeWeChat : (alipay ? kPayTypeAlipay : kPayTypeCoin);
    } else if (alipay) {
      type = kPayTypeAlipay;
    }
    // setPayType also stores the type, so the next view model finds it as the stored choice and no
    // longer asks the strategy.
    setPayType(type);
  }
  // Comes last so that the switch overrules both the stored choice and the strategy.
  if (m_isCloseThirdPartsPayType) setPayType(kPayTypeCoin);
}

void ZQRewardViewModel::getRewardMoneyList() {
  ZQStrategyStore& store = ZQStrategyStore::shareStrategyStore();
  const QString text =
      rewardViewModelFirstValue(store.quaryStrategyServerAndLocalWithStrategyMark(QStringLiteral("RewardNum")));
  m_rewardMoneyList = text.isNull() ? QStringList() : text.split(QLatin1Char(','));
  // Only a list of exactly five amounts is taken: "2,5,10" has three entries and is replaced by
  // the local strategy's list. That one is not counted again and can be empty, so check the size
  // before indexing.
  if (m_rewardMoneyList.size() != 5) {
    const QString local =
        rewardViewModelFirstValue(store.quaryStrategyLocalWithStrategyMark(QStringLiteral("RewardNum")));
    m_rewardMoneyList = local.isNull() ? QStringList() : local.split(QLatin1Char(','));
  }
}

void ZQRewardViewModel::getDefualtRewardMoney() {
  m_defaultMoney = rewardViewModelFirstValue(
      ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(QStringLiteral("RewardDefNum")));
}

// The match needs both the id and the type, which arrive through separate setters. Each setter
// calls this, so whichever comes second compares the complete pair.
void ZQRewardViewModel::getCurrentPlayTrackId() {
  const ZQAudioPlayManager& player = ZQAudioPlayManager::shareInstance();
  if (player.currentPlayItem() && player.isPlaySameAlbumId(m_entityId, m_entityType)) {
    m_currentPlayTrackIdStr = QString::number(player.apm_subEntityId().get());
  }
}

void ZQRewardViewModel::setEntityId(qint64 entityId) {
  m_entityId = entityId;
  getCurrentPlayTrackId();
}

void ZQRewardViewModel::setEntityType(qint64 entityType) {
  m_entityType = entityType;
  getCurrentPlayTrackId();
}

void ZQRewardViewModel::setPayType(qint64 payType) {
  m_payType = payType;
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setInteger(payType, QString::fromLatin1(kRewardPayTypeDefaultsKey));
  defaults.synchronize();
}

bool ZQRewardViewModel::isWechatInstalled() const { return ZQPayManager::shareManager().isWXAppInstalled(); }

// The remote switch plays no part in this list; it is read separately through
// isCloseThirdPartsPayType().
QList<qint64> ZQRewardViewModel::availablePayTypes() const {
  if (isWechatInstalled()) return {kPayTypeWeChat, kPayTypeAlipay, kPayTypeCoin};
  return {kPayTypeAlipay, kPayTypeCoin};
}

quint64 ZQRewardViewModel::tradeTypeForEntityType(qint64 entityType) {
  return entityType == ZQPlayerEntityBook ? ZQTradeTypeTipBook : ZQTradeTypeTipProgramme;
}

// Building the text through QJsonDocument escapes quotes and line breaks in the message, so that
// whatever the user types stays valid JSON.
QString ZQRewardViewModel::attachForLeaveMsg(const QString& leaveMsg) {
  if (leaveMsg.isEmpty()) return QString();
  const QJsonDocument document(QJsonObject{{QStringLiteral("leaveMsg"), leaveMsg}});
  return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

void ZQRewardViewModel::rewardWithMoneyAmount(qint64 amount, const QString& leaveMsg, Success success,
                                              Failure failure) {
  auto order = std::make_shared<ZQListenBookOrderApi>();
  order->tradeType = tradeTypeForEntityType(m_entityType);
  order->productId = m_entityId;
  if (!m_currentPlayTrackIdStr.isEmpty()) order->productItems = m_currentPlayTrackIdStr;
  order->totalPrice = amount;
  const QString attach = attachForLeaveMsg(leaveMsg);
  if (!attach.isEmpty()) order->attach = attach;

  // The wrapper keeps what it announces, so that it posts even when the view model is
  // gone by then (with no object).
  QPointer<ZQRewardViewModel> self(this);
  // Copied when the payment starts: a pay type or entity changed while it runs affects neither the
  // announcement nor the coin deduction.
  const qint64 entityId = m_entityId;
  const qint64 entityType = m_entityType;
  const qint64 payWay = m_payType;
  const QString message = leaveMsg.isNull() ? QString(QLatin1String("")) : leaveMsg;
  // The caller's success runs last, after the notification and the coin deduction. A coin tip with
  // amount 500 changes the balance by -500.
  auto succeeded = [self, entityId, entityType, payWay, amount, message, success] {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQRewardViewModelDidRewardEntity), self.data(),
                                             QVariantMap{{QStringLiteral("entityId"), entityId},
                                                         {QStringLiteral("entityType"), entityType},
                                                         {QStringLiteral("rewardAmount"), amount},
                                                         {QStringLiteral("leaveMsg"), message}});
    // Only a coin tip spends coins; the pay apps leave the balance as it is.
    if (payWay == kPayTypeCoin) modifyCurrentUserCoin(-float(amount));
    if (success) success();
  };
  // Calling an empty std::function throws, so both wrappers test the caller's callback first.
  auto failed = [failure](const ZQErrorPtr& error) {
    if (failure) failure(error);
  };
  ZQPayManager::shareManager().startPayWithOrderApi(order, payWay, succeeded, failed);
}

}  // namespace zq
