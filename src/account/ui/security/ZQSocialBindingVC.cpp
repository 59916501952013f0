#include "account/ui/security/ZQSocialBindingVC.h"

#include "API/ZQHTTPParam.h"
#include "API/ZQThirdPartRegisterApi.h"
#include "API/ZQUnBindingSocialAccontApi.h"
#include "API/ZQUserInfoApi.h"
#include "account/ZQUserManager.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/security/ZQSecurityArt.h"
#include "mine/ui/tab/ZQMineItemCell.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/WeChat.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
const QString kSocialBindingVCCellId = QStringLiteral("itemCell");

QString qqAppId() { return Config::value(QStringLiteral("qq.appId")); }

void post(const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name)); }

QString socialBindingVCTextOf(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}

void showTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }

// A dialog of the binding screen: title "解除绑定", two buttons; index 1 runs `confirm`.
void showConfirm(const QString& message, const QString& confirmTitle, std::function<void()> confirm) {
  auto* alert = new ZQAlertView(QStringLiteral("解除绑定"), message, {QStringLiteral("取消"), confirmTitle},
                                [confirm = std::move(confirm)](qint64 index) {
                                  if (index == 1 && confirm) confirm();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}
}  // namespace

ZQSocialBindingVC::ZQSocialBindingVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("社交帐号绑定"));
  m_vcModel = new ZQSocialBindingVCModel(this);
}

ZQSocialBindingVC::~ZQSocialBindingVC() {
  // The QQ object answers the application delegate again once this screen is gone.
  if (const auto qq = m_qqOAuth.lock()) qq->setupOAuth(qqAppId(), ZQShell::shared().qqSessionDelegate());
}

void ZQSocialBindingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSecurityArt();
  ZQShell::shared().setSocialBindingVC(this);
  QQApi::shared();  // makes the stand-in when no other QQ service was installed
  m_qqOAuth = ServiceRegistry::get<QQApi>();
  if (QQApi* qq = qqOAuth()) qq->setupOAuth(qqAppId(), this);
  m_permissons = {QStringLiteral("get_info"), QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")};

  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("社交帐号绑定"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);

  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQMyAccoutInfoChangedNotification),
                                                  nullptr, [this](const Notification& n) { handleChange(n); });
  freshUserInfo();
  if (m_vcModel->haveBindPlatforms()) requestData();
}

ui::TableView* ZQSocialBindingVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false);
  m_tableView->registerCellClass(kSocialBindingVCCellId, [](const QString& id) {
    return new ZQMineItemCell(ui::TableViewCell::Style::Default, id);
  });
  auto* header = new ui::View(QRectF(0, 0, bounds.width(), kHeaderHeight));
  header->setBackgroundColor(style::kClear);
  auto* caption = new ui::Label(QStringLiteral("绑定社交帐号可以用于登录和分享"));
  caption->setFrame(QRectF(15, 15, bounds.width() - 15, 14));
  caption->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  caption->setTextColor(style::kTextGrey102);
  caption->setBackgroundColor(style::kClear);
  header->addSubview(caption);
  m_tableView->setTableHeaderView(header);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

// ---- list ----

int ZQSocialBindingVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vcModel->socialSource().size()); }

ui::TableViewCell* ZQSocialBindingVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQMineItemCell>(kSocialBindingVCCellId, path);
  if (!cell) return table->dequeueReusableCell(QStringLiteral("plain"), path);
  const auto& rows = m_vcModel->socialSource();
  const auto row = rows.value(path.row);
  if (!row) return cell;
  cell->settingTitle()->setText(row->title);
  cell->descLabel()->setText(row->nickName);
  cell->descLabel()->setTextColor(row->isBinding ? style::kTextGrey : style::kTextLightGrey);
  const ui::Image icon = ui::ImageStore::named(row->socialImage);
  cell->adjustIconFrameWithImg(icon);
  cell->leftImageView()->setImage(icon);
  cell->setShowLine(path.row != rows.size() - 1);
  return cell;
}

void ZQSocialBindingVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  const auto row = m_vcModel->socialSource().value(path.row);
  if (!row) return;
  if (row->isBinding) {
    if (isUnBindingWithSocialData(row))
      showConformUnbindingView(row);
    else
      showConformLoginoutView(row);
    return;
  }
  switch (row->itemType) {
    case 0: authorizeToWeiXin(); break;
    case 1: authorizeToTencentQQ(); break;
    case 2: authorizeToSinaWeibo(); break;
    default: break;
  }
}

bool ZQSocialBindingVC::isUnBindingWithSocialData(const std::shared_ptr<ZQSocial>& row) const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (!user || !row) return false;
  int bound = 0;
  qint64 only = 0;
  for (const qint64 bit : {16, 32, 128}) {
    if (user->isTrueOfUserStateType(bit)) {
      ++bound;
      only = bit;
    }
  }
  if (bound >= 2) return true;
  if (bound == 1) return only == row->stateType && user->isTrueOfUserStateType(4);
  return false;
}

// ---- dialogs ----

void ZQSocialBindingVC::showConformUnbindingView(const std::shared_ptr<ZQSocial>& row) {
  if (!row) return;
  QPointer<ZQSocialBindingVC> self(this);
  showConfirm(QStringLiteral("您确定要解除%1的绑定吗？\n解除绑定后将不能登录和分享").arg(row->title),
              QStringLiteral("确定"), [self, row] {
                if (self) self->unbindingSocialAccount(row);
              });
}

void ZQSocialBindingVC::showConformLoginoutView(const std::shared_ptr<ZQSocial>& row) {
  if (!row) return;
  QPointer<ZQSocialBindingVC> self(this);
  showConfirm(QStringLiteral("%1帐号正在用于登录不能解绑绑定\n您是否要退出登录").arg(row->title),
              QStringLiteral("退出登录"), [self] {
                if (self) self->loginout();
              });
}

// ---- unbinding and log-out ----

void ZQSocialBindingVC::unbindingSocialAccount(const std::shared_ptr<ZQSocial>& row) {
  if (!row) return;
  qint64 type = 0;
  switch (row->itemType) {
    case 0: type = 3; break;
    case 1: type = 1; break;
    case 2: type = 2; break;
    default: return;
  }
  ui::ProgressHud::show(QStringLiteral("正在解绑..."), ui::ProgressHud::MaskType::Clear);
  QPointer<ZQSocialBindingVC> self(this);
  const qint64 bit = row->stateType;
  ZQUnBindingSocialAccontApi::initWithRequestType(type)->startWithProcessedCompletionBlockWithSuccess(
      [self, bit](ZQRequest&) {
        ui::ProgressHud::showSuccess(QStringLiteral("解绑成功"));
        auto& session = ZQUserManager::shareUserManager();
        if (const auto user = session.activeUser()) {
          user->userState &= ~bit;
          // Stored too, so the row does not come back bound after a restart.
          session.setActiveUser(user);
        }
        post(kZQMyAccoutInfoChangedNotification);
        if (self) self->requestData();
      },
      [](ZQRequest& done) {
        ui::ProgressHud::dismiss();
        showTip(done.error() ? done.error()->errorMessage() : QString());
      });
}

void ZQSocialBindingVC::loginout() {
  QPointer<ZQSocialBindingVC> self(this);
  ZQUserManager::shareUserManager().logout([] { showTip(QStringLiteral("退出登录")); },
                                           [self] {
                                             if (self) self->checkLoginState();
                                           });
}

void ZQSocialBindingVC::checkLoginState() {
  if (ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId) return;
  post(kZQMyAccoutInfoChangedNotification);
  if (navigationController()) navigationController()->popViewController(true);
}

// ---- data ----

void ZQSocialBindingVC::requestData() {
  m_vcModel->freshSocialData();
  if (!m_vcModel->haveBindPlatforms()) {
    tableView()->reloadData();
    return;
  }
  QPointer<ZQSocialBindingVC> self(this);
  m_vcModel->loadDataWithSuccessBlock(
      [self](ZQSocialBindingVCModel*) {
        if (self) self->tableView()->reloadData();
      },
      [](const ZQErrorPtr&, ZQSocialBindingVCModel*) {});
}

void ZQSocialBindingVC::freshUserInfo() {
  const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
  if (userId == kAnonymousUserId) return;
  auto api = std::make_shared<ZQUserInfoApi>(ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(userId));
  api->startWithProcessedCompletionBlockWithSuccess(
      [userId](ZQRequest& done) {
        const auto user = ZQUser::getUserWithDatasource(done.responseJSONObject().value_or(QJsonValue()));
        auto& session = ZQUserManager::shareUserManager();
        const auto active = session.activeUser();
        if (!user || !active || active->userId != userId) return;
        user->bookCount = active->bookCount;
        user->token = active->token;
        session.setActiveUser(user);
        post(kZQMyAccoutInfoChangedNotification);
      },
      [](ZQRequest&) {});
}

void ZQSocialBindingVC::handleChange(const Notification&) { requestData(); }

// ---- authorisation ----

void ZQSocialBindingVC::authorizeToWeiXin() {
  if (!UrlOpener::canOpen(QStringLiteral("weixin"))) {
    showTip(QStringLiteral("您尚未安装微信"));
    return;
  }
  WXAuthRequest request;
  request.scope = QStringLiteral("snsapi_userinfo");
  WeChatApi::shared().sendReq(request);
}

void ZQSocialBindingVC::getWeixinOpenIdWithCode(const QString& code) {
  m_codes.append(code);
  QPointer<ZQSocialBindingVC> self(this);
  // A body that is not JSON, or a failed connection, ends here without a word.
  m_wxConnection.getAccessTokenWithCode(code, [self](const QJsonObject& reply) {
    if (!self) return;
    const QString accessToken = socialBindingVCTextOf(reply, "access_token");
    const QString openId = socialBindingVCTextOf(reply, "openid");
    if (accessToken.isEmpty() || openId.isEmpty()) {
      ui::ProgressHud::showError(QStringLiteral("绑定失败"));
      return;
    }
    self->bindThrirdPartWithMode(2, accessToken, openId, std::nullopt, 0);
  });
}

void ZQSocialBindingVC::authorizeToTencentQQ() {
  QQApi* qq = qqOAuth();
  if (!qq) return;
  // No QQ here to authorise with: say so rather than wait for an answer that cannot come.
  if (!qq->isInstalled()) {
    showTip(QStringLiteral("您尚未安装QQ"));
    return;
  }
  qq->authorize(m_permissons, false);
}

void ZQSocialBindingVC::tencentDidLogin() {
  QQApi* qq = qqOAuth();
  if (qq && !qq->accessToken().isEmpty() && !qq->openId().isEmpty()) {
    qq->getUserInfo();
    return;
  }
  ui::ProgressHud::showError(QStringLiteral("登录失败"));
}

void ZQSocialBindingVC::tencentDidNotLogin(bool) {}

void ZQSocialBindingVC::tencentDidNotNetWork() { showTip(QStringLiteral("网络无连接")); }

void ZQSocialBindingVC::getUserInfoResponse(int retCode, const QJsonObject& json) {
  QQApi* qq = qqOAuth();
  if (retCode != 0 || !qq) return;
  m_qqUserInfo = json;
  bindThrirdPartWithMode(1, qq->accessToken(), qq->openId(), std::nullopt, 0);
}

void ZQSocialBindingVC::authorizeToSinaWeibo() {
  if (!WeiboApi::shared().isInstalled()) {
    showTip(QStringLiteral("您尚未安装新浪微博"));
    return;
  }
  WeiboAuthorizeRequest request;
  request.redirectUri = Config::value(QStringLiteral("weibo.redirectUri"));
  WeiboApi::shared().sendAuthorizeRequest(request);
}

void ZQSocialBindingVC::handleBindingToSinaWithResponse(const WeiboResponse& response) {
  m_sinaResponses.append(response);
  if (response.statusCode != WeiboResponse::kSuccess) return;
  if (response.accessToken.isEmpty() || response.refreshToken.isEmpty()) return;
  qint64 expiresIn = 0;
  if (response.expirationDate.isValid()) {
    // Whole seconds, cut toward zero (C++ division does).
    expiresIn = (response.expirationDate.toMSecsSinceEpoch() - Clock::current()->now().toMSecsSinceEpoch()) / 1000;
  }
  bindThrirdPartWithMode(0, response.accessToken, response.userId, response.refreshToken, expiresIn);
}

// ---- binding ----

void ZQSocialBindingVC::bindThrirdPartWithMode(quint64 mode, const QString& accessToken,
                                               const std::optional<QString>& openId,
                                               const std::optional<QString>& refreshToken, qint64 expiresIn) {
  QVariantMap params;
  qint64 bit = 0;
  const QString id = openId.value_or(QString());
  if (mode == 1) {
    params.insert(QStringLiteral("openId"), QString(QStringLiteral("QQ_") + id));
    params.insert(QStringLiteral("cover"), socialBindingVCTextOf(m_qqUserInfo, "figureurl_qq_2"));
    params.insert(QStringLiteral("nickname"), socialBindingVCTextOf(m_qqUserInfo, "nickname"));
    params.insert(QStringLiteral("accessToken"), accessToken);
    params.insert(QStringLiteral("sex"), socialBindingVCTextOf(m_qqUserInfo, "gender") == QStringLiteral("男") ? 1 : 2);
    bit = 32;
  } else if (mode == 2) {
    params.insert(QStringLiteral("openId"), QString(QStringLiteral("WeiXin_") + id));
    params.insert(QStringLiteral("accessToken"), accessToken);
    bit = 128;
  } else {
    // The Weibo user id names the bound account, as the Weibo login looks it up.
    params.insert(QStringLiteral("openId"), QString(QStringLiteral("Sina_") + id));
    params.insert(QStringLiteral("accessToken"), accessToken);
    params.insert(QStringLiteral("refreshToken"), refreshToken.value_or(QString()));
    params.insert(QStringLiteral("expiresIn"), expiresIn);
    bit = 16;
  }
  params.insert(QStringLiteral("type"), 1);

  ui::ProgressHud::show(QStringLiteral("正在绑定..."), ui::ProgressHud::MaskType::None);
  QPointer<ZQSocialBindingVC> self(this);
  auto api = std::make_shared<ZQThirdPartRegisterApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, bit](ZQRequest& done) {
        ui::ProgressHud::showSuccess(QStringLiteral("绑定成功"));
        auto& session = ZQUserManager::shareUserManager();
        const auto active = session.activeUser();
        if (active) {
          const auto replied = ZQUser::getUserWithDatasource(done.responseJSONObject().value_or(QJsonValue()));
          if (replied && !replied->token.isEmpty() && replied->token != active->token) {
            active->token = replied->token;
            session.setToken(replied->token);
          }
          active->userState |= bit;
          session.setActiveUser(active);
        }
        post(kZQMyAccoutInfoChangedNotification);
        if (self) self->requestData();
      },
      [](ZQRequest& done) {
        ui::ProgressHud::dismiss();
        showTip(done.error() ? done.error()->errorMessage() : QString());
      });
}

}  // namespace zq
