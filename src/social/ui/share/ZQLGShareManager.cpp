/*
 * Switches share-to buttons on and off and binds a Weibo or QQ account when the user has none. A
 * tap goes to toggle(), which may start an authorisation; its answer comes back through
 * handleShareToSinaWithResponse() or the tencentDid callbacks, and both ways end in
 * bindThrirdPartWithMode(), which sends the tokens and then selects the remembered button. The
 * bound bits in the active user's userState decide whether a prompt is needed and which parts of
 * the stored share index survive.
 */
#include "social/ui/share/ZQLGShareManager.h"

#include "API/ZQThirdPartRegisterApi.h"
#include "API/ZQThirdPartShareApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// With nobody logged in the state is 0, so both accounts count as unbound.
qint64 lgShareUserState() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->userState : 0;
}
QString lgShareQQAppId() { return Config::value(QStringLiteral("qq.appId")); }
}  // namespace

ZQLGShareManager& ZQLGShareManager::shareManager() {
  // Never deleted, so the observer registered in the constructor can keep its plain this pointer.
  static ZQLGShareManager* manager = new ZQLGShareManager;  // for the whole run
  return *manager;
}

ZQLGShareManager::ZQLGShareManager() {
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [this](const Notification&) { anotherLoginSuccess(); });
}

void ZQLGShareManager::shareToSinaWithPostVC(ui::ViewController*, ui::Button* shareButton) {
  toggle(shareButton, kSinaBoundBit, QStringLiteral("你还没有绑定新浪微博，是否现在绑定？"), true);
}

void ZQLGShareManager::shareToTencentWithPostVC(ui::ViewController*, ui::Button* shareButton) {
  toggle(shareButton, kQQBoundBit, QStringLiteral("你还没有绑定腾讯微博，是否现在绑定？"), false);
}

// A selected button is simply switched off. An unselected one is switched on at once if the
// account's bit is set, and otherwise stays off while the user is asked; only a successful binding
// selects it later.
void ZQLGShareManager::toggle(ui::Button* button, qint64 bit, const QString& message, bool sina) {
  // Stored before the null test, so a call without a button also clears the one remembered from an
  // earlier tap.
  m_shareButton = button;
  if (!button) return;
  if (button->isSelected()) {
    button->setSelected(false);
    return;
  }
  if (lgShareUserState() & bit) {
    button->setSelected(true);
    return;
  }
  QPointer<ZQLGShareManager> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("帐号绑定"), message,
                                {QStringLiteral("暂不绑定"), QStringLiteral("现在绑定")}, [self, sina](qint64 index) {
                                  // Index 1 is the second title in the list above, the one that
                                  // agrees to bind now; any other answer leaves things as they
                                  // are.
                                  if (!self || index != 1) return;
                                  if (sina) {
                                    self->authorizeToSinaWeibo();
                                  } else {
                                    self->startTencentBinding();
                                  }
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQLGShareManager::authorizeToSinaWeibo() {
  WeiboAuthorizeRequest request;
  request.redirectUri = Config::value(QStringLiteral("weibo.redirectUri"));
  WeiboApi::shared().sendAuthorizeRequest(request);
}

void ZQLGShareManager::handleShareToSinaWithResponse(const WeiboResponse& response) {
  m_lastResponse = response;
  // Binding needs both tokens, so an answer of another kind, or one with either token empty, ends
  // here with an error message.
  if (response.kind != WeiboResponse::Kind::Authorize || response.accessToken.isEmpty() ||
      response.refreshToken.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("绑定失败"));
    return;
  }
  qint64 expiresIn = 0;
  if (response.expirationDate.isValid()) {
    // Turns the expiry date into seconds left from now, dropping the fraction: 7,200,500 ms ahead
    // gives 7200. Without a valid date the value stays 0.
    expiresIn = (response.expirationDate.toMSecsSinceEpoch() - Clock::current()->now().toMSecsSinceEpoch()) / 1000;
  }
  bindThrirdPartWithMode(0, response.accessToken, response.userId, response.refreshToken, expiresIn);
}

void ZQLGShareManager::startTencentBinding() {
  m_permissons = {QStringLiteral("get_info"), QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")};
  QQApi& qq = QQApi::shared();
  // Makes this object the QQ session delegate for the time of the authorisation. The flag is set
  // before authorize() so that an answer finds it set and giveQQBack() hands the session back.
  qq.setupOAuth(lgShareQQAppId(), this);
  m_tencentOathActive = true;
  qq.authorize(m_permissons, false);
}

// The QQ object answers the application delegate again once this authorisation is over.
void ZQLGShareManager::giveQQBack() {
  // Does nothing unless an authorisation started here is open, so a second answer does not set up
  // the QQ object again.
  if (!m_tencentOathActive) return;
  m_tencentOathActive = false;
  QQApi::shared().setupOAuth(lgShareQQAppId(), ZQShell::shared().qqSessionDelegate());
}

void ZQLGShareManager::tencentDidLogin() {
  QQApi& qq = QQApi::shared();
  // The token and id are copied before giveQQBack() sets up the same QQ object again, so the
  // binding uses the values of this login.
  const QString token = qq.accessToken();
  const QString openId = qq.openId();
  giveQQBack();
  bindThrirdPartWithMode(1, token, openId, std::nullopt, 0);
}

// The cancelled flag is not looked at: the session is handed back without a message, unlike a
// network failure, which shows a tip.
void ZQLGShareManager::tencentDidNotLogin(bool) { giveQQBack(); }

void ZQLGShareManager::tencentDidNotNetWork() {
  giveQQBack();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("绑定失败"));
}

// Mode 1 sends the QQ id and access token only; any other mode is handled as Sina and adds the
// refresh token and lifetime. The id prefix follows the same split, so id 42 goes out as "QQ_42"
// or "Sina_42". Missing optionals are sent as empty strings.
void ZQLGShareManager::bindThrirdPartWithMode(int mode, const std::optional<QString>& accessToken,
                                              const std::optional<QString>& openId,
                                              const std::optional<QString>& refreshToken, qint64 expiresIn) {
  QVariantMap params;
  const QString id = openId.value_or(QString());
  if (mode == 1) {
    params.insert(QStringLiteral("openId"), QString(QStringLiteral("QQ_") + id));
    params.insert(QStringLiteral("accessToken"), accessToken.value_or(QString()));
  } else {
    // The Weibo user id tells the service which account is bound.
    params.insert(QStringLiteral("openId"), QString(QStringLiteral("Sina_") + id));
    params.insert(QStringLiteral("accessToken"), accessToken.value_or(QString()));
    params.insert(QStringLiteral("refreshToken"), refreshToken.value_or(QString()));
    params.insert(QStringLiteral("expiresIn"), expiresIn);
  }
  params.insert(QStringLiteral("type"), 1);
  ui::ProgressHud::show(QStringLiteral("正在绑定..."));
  const qint64 bit = mode == 1 ? kQQBoundBit : kSinaBoundBit;
  QPointer<ZQLGShareManager> self(this);
  auto api = std::make_shared<ZQThirdPartRegisterApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, bit](ZQRequest&) {
        ui::ProgressHud::showSuccess(QStringLiteral("绑定成功"));
        if (!self) return;
        // The button may have been destroyed while the request ran, which makes the QPointer null;
        // the binding is still recorded on the user below. Selecting a ZQShareToggleButton also
        // runs its observer, if it has one.
        if (self->m_shareButton) self->m_shareButton->setSelected(true);
        // OR-ing keeps the other account's bit. This is the bit toggle() tests before it asks the
        // user to bind.
        if (const auto user = ZQUserManager::shareUserManager().activeUser()) user->userState |= bit;
      },
      [](ZQRequest& request) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(request.error() ? request.error()->errorMessage()
                                                              : ZQError::errorWithRequest(request)->errorMessage());
      });
}

void ZQLGShareManager::updateUserShareIndex() {
  auto& defaults = UserDefaults::standard();
  const QString key = QString::fromLatin1(kShareTopicIndexKey);
  qint64 value = defaults.integerForKey(key);
  const qint64 state = lgShareUserState();
  // The index is 1 for Tencent, 2 for Sina and 3 for both, and each test takes off only a part
  // that is there. With neither account bound, 3 becomes 2 here and 0 on the next line; with only
  // QQ bound, 3 becomes 1.
  if (!(state & kQQBoundBit) && (value == 1 || value == 3)) value -= 1;
  if (!(state & kSinaBoundBit) && (value == 2 || value == 3)) value -= 2;
  defaults.setInteger(value, key);
  defaults.synchronize();
}

void ZQLGShareManager::anotherLoginSuccess() {
  // The stored choice belongs to the user who made it, so a change of login drops it whole instead
  // of pruning it.
  UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kShareTopicIndexKey));
}

void ZQLGShareManager::shareGroupTopicToThirdPartyWithContentId(qint64 contentId, qint64 shareFlag) {
  const QVariantMap params{{QStringLiteral("entityId"), contentId},
                           {QStringLiteral("entityType"), 10},
                           {QStringLiteral("shareFlag"), shareFlag}};
  auto api = std::make_shared<ZQThirdPartShareApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(nullptr, nullptr);
}

}  // namespace zq
