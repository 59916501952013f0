#include "account/ui/login/ZQLoginViewController.h"

#include "API/ZQHTTPBaseClient.h"
#include "API/ZQNetManager.h"
#include "API/ZQThirdPartLoginApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/FieldChain.h"
#include "account/ui/login/ZQQQBindVC.h"
#include "account/ui/login/ZQRegisterViewController.h"
#include "account/ui/login/ZQThirtyPartyLoginView.h"
#include "account/ui/security/ZQLookforPasswordVC.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/WeChat.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {

// Form and footer, in points.
constexpr double kFormInset = 12;
constexpr double kFormTop = 15;
constexpr double kFormHeightLess = 79;  // 44 + 15 + 20
constexpr double kRowHeight = 44;
constexpr double kFooterHeight = 312;
constexpr double kForgetRightOffset = 92, kForgetY = 72, kForgetW = 75, kForgetH = 26;
constexpr double kPartnerY = 170, kPartnerH = 105;
const QString kLoginViewControllerCellId = QStringLiteral("TextFieldCell");

QString qqAppId() { return Config::value(QStringLiteral("qq.appId")); }

void post(const char* name, std::optional<QVariantMap> userInfo = std::nullopt) {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(name), nullptr, std::move(userInfo));
}

// A JSON value as text only when it is one.
QString textOf(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}

class LoginPresenter final : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject* screen, std::function<void(bool)> dismissed) override {
    auto* opener = qobject_cast<ui::ViewController*>(screen);
    auto* login = new ZQLoginViewController;
    auto* nav = new ui::NavigationController(login);
    if (dismissed) {
      login->setDismissCompletion([dismissed](ZQLoginViewController* vc) { dismissed(vc && vc->isLogined()); });
    }
    if (!opener) {
      // Nothing to present from: the login cannot happen.
      delete nav;
      if (dismissed) dismissed(false);
      return;
    }
    opener->presentViewController(nav, true);
  }
};

}  // namespace

void ZQLoginViewController::installLoginPresenter() { setLoginPresenter(std::make_shared<LoginPresenter>()); }

ZQLoginViewController::ZQLoginViewController(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("登录"));
  setShowNavigaitionBar(true);
}

ZQLoginViewController::~ZQLoginViewController() {
  // The QQ object answers the application delegate again once this screen is gone.
  if (const auto qq = m_qqOAuth.lock()) qq->setupOAuth(qqAppId(), ZQShell::shared().qqSessionDelegate());
}

void ZQLoginViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ZQShell::shared().setLoginVC(this);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
  setupNavigationBar();

  QQApi::shared();  // makes the stand-in when no other QQ service was installed
  m_qqOAuth = ServiceRegistry::get<QQApi>();
  if (QQApi* qq = qqOAuth()) qq->setupOAuth(qqAppId(), this);
  m_permissons = {QStringLiteral("get_info"), QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")};

  view()->addSubview(tableView());
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kNotificationWeiXinGetOpenId), nullptr,
                                                  [this](const Notification& n) { handleWeixinGetOpenId(n); });
  auto* tap = new ui::TapGestureRecognizer;
  tap->setCancelsTouchesInView(false);
  tap->addTarget([this](ui::GestureRecognizer*) { tapToHideKeyboard(); });
  tableView()->addGestureRecognizer(tap);
}

void ZQLoginViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void ZQLoginViewController::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  post(kWillLoginNotice);
}

void ZQLoginViewController::setupNavigationBar() {
  ui::NavigationItem* item = navigationItem();
  auto* title = new ui::Label(QStringLiteral("登录"));
  title->setFrame(QRectF(0, 0, 100, 44));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setTextColor(style::kWhite);
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setBackgroundColor(style::kClear);
  item->setTitleView(title);

  QPointer<ZQLoginViewController> self(this);
  const QString text = QStringLiteral("注册");
  ui::Button* right = makeBarButton(QRectF(0, 0, 17.0 * text.size(), 18), this, [self] {
    if (self) self->didClickRightButtonItem();
  });
  right->setTitle(text);
  right->setTitleColor(style::kWhite);
  right->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  auto* space = ui::BarButtonItem::fixedSpace(Device::systemVersionAtLeast(QStringLiteral("7.0")) ? -8 : 5);
  item->setRightBarButtonItems({space, new ui::BarButtonItem(right)});

  setBackBarButtonItemToItem(this, item, this, [self] {
    if (self) self->didBackBarButonItem();
  });
}

ui::TableView* ZQLoginViewController::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  // The view runs under the translucent navigation bar: the form starts below it.
  const double top = kFormTop + customBarHeight();
  m_tableView = fieldchain::makeFormTable(
      QRectF(kFormInset, top, bounds.width() - 2 * kFormInset, bounds.height() - kFormHeightLess), true);
  const double width = m_tableView->frame().width();
  m_tableView->registerCellClass(kLoginViewControllerCellId, [width](const QString& id) {
    return new ZQTextFieldCell(ui::TableViewCell::Style::Default, id, width);
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  m_tableView->setTableFooterView(makeFooter());
  return m_tableView;
}

ui::View* ZQLoginViewController::makeFooter() {
  const double width = m_tableView->frame().width();
  auto* footer = new ZQLoginButtonsView(QRectF(0, 0, width, kFooterHeight), {QStringLiteral("登录")},
                                        {QStringLiteral("ensure_button")}, {QStringLiteral("ensure_click_button")}, 20,
                                        0, 15);
  footer->setBackgroundColor(view()->backgroundColor());
  footer->setDelegate(this, this);
  footer->setClipsToBounds(false);

  QPointer<ZQLoginViewController> self(this);
  auto* forget = new ui::Button(ui::Button::Type::Custom);
  forget->setFrame(QRectF(Device::profile().width - kForgetRightOffset, kForgetY, kForgetW, kForgetH));
  forget->setTitle(QStringLiteral("忘记密码?"));
  forget->setTitleColor(mainThemeColor());
  forget->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  forget->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onForgetPasswordButtonClicked();
  });
  footer->addSubview(forget);

  auto* partners = new ZQThirtyPartyLoginView(
      QRectF(-kFormInset, kPartnerY, width + 2 * kFormInset, kPartnerH), WeChatApi::shared().isInstalled(),
      [self](qint64 index) {
        if (!self) return;
        if (index == 0) self->sendSinaAuthRequest();
        else if (index == 1) self->sendQQAuthRequest();
        else self->sendWXAuthRequest();
      });
  footer->addSubview(partners);
  return footer;
}

ui::TableViewCell* ZQLoginViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kLoginViewControllerCellId, path);
  cell->setHasRadiusCorner(true);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  ui::TextField* field = cell->cellTextField();
  if (path.row == 0) {
    field->setPlaceholder(QStringLiteral("用户名或邮箱"));
    cell->setLeftViewString(QStringLiteral("帐号"));
    field->setReturnKeyType(ui::TextField::ReturnKey::Next);
    if (!m_emailListView) {
      m_emailListView = new ZQEmailListView(QRectF(0, path.row * kRowHeight, table->frame().width(), kRowHeight), field);
      m_emailListView->setDelegate(this, this);
      table->addSubview(m_emailListView);
    }
  } else {
    field->setPlaceholder(QStringLiteral("请输入密码"));
    cell->setLeftViewString(QStringLiteral("密码"));
    field->setSecureTextEntry(true);
  }
  return cell;
}

ui::TextField* ZQLoginViewController::fieldAtRow(int row) const { return fieldchain::fieldAtRow(m_tableView, row); }

// ---- account and password ----

void ZQLoginViewController::loginViewbuttonDidPressedAtIndex(qint64 index) {
  if (index != 0) return;
  ui::TextField* accountField = fieldAtRow(0);
  ui::TextField* passwordField = fieldAtRow(1);
  const QString account = accountField ? accountField->text() : QString();
  const QString password = passwordField ? passwordField->text() : QString();
  const auto resign = [&] {
    if (accountField) accountField->resignFirstResponder();
    if (passwordField) passwordField->resignFirstResponder();
  };
  resign();
  if (account.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("帐号不能为空！"));
    return;
  }
  if (password.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("密码不能为空！"));
    return;
  }
  resign();
  ZQHTTPBaseClient::cancelAllHTTPOperations();
  ui::ProgressHud::show(QStringLiteral("正在登录..."), ui::ProgressHud::MaskType::Clear);
  post(kLoginUserWillChangeNotice);
  QPointer<ZQLoginViewController> self(this);
  ZQAccountOperations::shareDataManger().manualLoginWithAccount(
      account, password, [self](const std::shared_ptr<ZQUser>&) { loginSucceeded(self); },
      [](const ZQErrorPtr& error) {
        if (error && error->errorCode() == 1)
          ui::ProgressHud::showError(QStringLiteral("帐号或密码错误！"));
        else
          ui::ProgressHud::showError(error ? error->errorMessage() : QString());
      });
}

void ZQLoginViewController::loginSucceeded(ZQLoginViewController* screen) {
  QPointer<ZQLoginViewController> self(screen);
  ui::ProgressHud::showSuccess(QStringLiteral("登录成功！"));
  post(kLoginUserChangeNotice);
  post(kZQNotifyLoginSuccess);
  if (!self) return;
  self->m_isLogined = true;
  self->didBackBarButonItem();
}

void ZQLoginViewController::didBackBarButonItem() {
  if (auto* delegate = m_dismissDelegate.get()) {
    delegate->zqLoginVCDismiss(this);
    return;
  }
  ui::ViewController* presented = navigationController() ? static_cast<ui::ViewController*>(navigationController())
                                                         : static_cast<ui::ViewController*>(this);
  QPointer<ZQLoginViewController> self(this);
  presented->dismissViewController(true, [self] {
    if (!self || !self->m_dismissCompletion) return;
    const DismissCompletion completion = std::exchange(self->m_dismissCompletion, nullptr);
    completion(self);
  });
}

void ZQLoginViewController::cellTextFieldShoudReturn(ZQTextFieldCell* cell) { fieldchain::focusNext(m_tableView, cell); }

void ZQLoginViewController::ZQEmailListViewShouldReturn(ZQEmailListView*) {
  if (!m_tableView) return;
  if (auto* cell = dynamic_cast<ZQTextFieldCell*>(m_tableView->cellForRowAtIndexPath(ui::IndexPath{0, 0})))
    cellTextFieldShoudReturn(cell);
}

void ZQLoginViewController::tapToHideKeyboard() { fieldchain::resignAll(m_tableView, m_emailListView); }

void ZQLoginViewController::onForgetPasswordButtonClicked() {
  ui::TextField* accountField = fieldAtRow(0);
  const QString account = accountField ? accountField->text() : QString();
  if (account.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请输入帐号！"));
    return;
  }
  QPointer<ZQLoginViewController> self(this);
  ZQAccountOperations::shareDataManger().checkExistWithAccount(
      account, QString(),
      [self, account](bool) {
        if (!self || !self->navigationController()) return;
        auto* recovery = new ZQLookforPasswordVC;
        recovery->setAccount(account);
        self->navigationController()->pushViewController(recovery, true);
      },
      [](const ZQErrorPtr&) { ui::ProgressHud::showError(QStringLiteral("该用户不存在！")); });
}

void ZQLoginViewController::didClickRightButtonItem() {
  if (!navigationController()) return;
  auto* registration = new ZQRegisterViewController;
  registration->setShowType(1);
  navigationController()->pushViewController(registration, true);
}

// ---- QQ ----

void ZQLoginViewController::sendQQAuthRequest() {
  QQApi* qq = qqOAuth();
  if (!qq) return;
  if (ZQNetManager::getNetworkStatus() != 0 || qq->isInstalled())
    qq->authorize(m_permissons, false);
  else
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("您还没有安装QQ！"));
}

void ZQLoginViewController::tencentDidLogin() {
  QQApi* qq = qqOAuth();
  if (!qq || qq->accessToken().isEmpty()) return;
  const QString openId = qq->openId();
  // No login is sent for an incomplete identity, so no HUD is shown for it either.
  if (openId.isEmpty()) return;
  ZQHTTPBaseClient::cancelAllHTTPOperations();
  ui::ProgressHud::show(QStringLiteral("正在登录.."));
  post(kLoginUserWillChangeNotice);
  QPointer<ZQLoginViewController> self(this);
  ZQAccountOperations::shareDataManger().qqLoginWithOpenId(
      QStringLiteral("QQ_") + openId, [self](const std::shared_ptr<ZQUser>&) { loginSucceeded(self); },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        ui::ProgressHud::dismiss();
        QQApi* qq = self->qqOAuth();
        if (!qq || !qq->getUserInfo()) {
          const QString message = error ? error->errorMessage() : QString();
          dispatchAfter(3000, [message] { ui::ProgressHud::showError(message); });
        }
      });
}

void ZQLoginViewController::getUserInfoResponse(int retCode, const QJsonObject& json) {
  QQApi* qq = qqOAuth();
  if (retCode != 0 || !navigationController() || !qq) return;
  auto* bind = new ZQQQBindVC;
  bind->setLoginWay(ZQQQBindVC::kLoginWayQQ);
  bind->setOpenID(qq->openId());
  bind->setAccessToken(qq->accessToken());
  bind->setUserInfo(json.toVariantMap());
  navigationController()->pushViewController(bind, true);
}

// ---- WeChat ----

void ZQLoginViewController::sendWXAuthRequest() {
  WXAuthRequest request;
  request.scope = QStringLiteral("snsapi_userinfo");
  WeChatApi::shared().sendReq(request);
}

void ZQLoginViewController::getWeixinOpenIdWithCode(const QString& code) {
  m_codes.append(code);
  QPointer<ZQLoginViewController> self(this);
  m_wxConnection.getAccessTokenWithCode(code, [self](const QJsonObject& reply) {
    if (self) self->handleWeixinReply(reply, false);
  });
}

void ZQLoginViewController::handleWeixinGetOpenId(const Notification& notice) {
  const QVariantMap info = notice.userInfo.value_or(QVariantMap());
  const auto text = [&](const char* key) {
    const QVariant value = info.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
  };
  QPointer<ZQLoginViewController> self(this);
  m_wxConnection.getUserInfoWithAccessToken(text("access_token"), text("openid"), [self](const QJsonObject& reply) {
    if (self) self->handleWeixinReply(reply, true);
  });
}

void ZQLoginViewController::handleWeixinReply(const QJsonObject& reply, bool isUserInfoRequest) {
  // The profile request's reply is always read as the profile: read as a token reply, a
  // short profile would fetch itself again after every failed login, without end.
  if (reply.size() > 5 || isUserInfoRequest) {
    wxLoginWithOpenId(textOf(reply, "openid"), reply);
    return;
  }
  const QString openId = textOf(reply, "openid");
  if (openId.isEmpty()) {
    weixinLoginFailedWithoutOpenId();
    return;
  }
  post(kLoginUserWillChangeNotice);
  QPointer<ZQLoginViewController> self(this);
  ZQAccountOperations::shareDataManger().qqLoginWithOpenId(
      QStringLiteral("WeiXin_") + openId, [self](const std::shared_ptr<ZQUser>&) { loginSucceeded(self); },
      [self, reply](const ZQErrorPtr&) {
        if (!self) return;
        ui::ProgressHud::dismiss();
        post(kNotificationWeiXinGetOpenId, reply.toVariantMap());
      });
}

void ZQLoginViewController::weixinLoginFailedWithoutOpenId() {
  ui::ProgressHud::dismiss();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("登录失败"));
}

void ZQLoginViewController::wxLoginWithOpenId(const QString& openId, const QJsonObject& userInfo) {
  if (openId.isEmpty()) {
    weixinLoginFailedWithoutOpenId();
    return;
  }
  ZQHTTPBaseClient::cancelAllHTTPOperations();
  ui::ProgressHud::show(QStringLiteral("正在登录.."));
  post(kLoginUserWillChangeNotice);
  QPointer<ZQLoginViewController> self(this);
  ZQAccountOperations::shareDataManger().qqLoginWithOpenId(
      QStringLiteral("WeiXin_") + openId, [self](const std::shared_ptr<ZQUser>&) { loginSucceeded(self); },
      [self, openId, userInfo](const ZQErrorPtr&) {
        if (!self) return;
        ui::ProgressHud::dismiss();
        if (!self->navigationController()) return;
        auto* bind = new ZQQQBindVC;
        bind->setLoginWay(ZQQQBindVC::kLoginWayWeChat);
        bind->setOpenID(openId);
        bind->setUserInfo(userInfo.toVariantMap());
        self->navigationController()->pushViewController(bind, true);
      });
}

// ---- Weibo ----

void ZQLoginViewController::sendSinaAuthRequest() {
  WeiboAuthorizeRequest request;
  request.redirectUri = Config::value(QStringLiteral("weibo.redirectUri"));
  WeiboApi::shared().sendAuthorizeRequest(request);
}

void ZQLoginViewController::handleShareToSinaWithResponse(const WeiboResponse& response) {
  m_sinaResponses.append(response);
  if (response.statusCode == WeiboResponse::kUserCancel) return;
  if (response.statusCode != WeiboResponse::kSuccess) {
    ui::ProgressHud::showError(QStringLiteral("登录失败"));
    return;
  }
  auto api = std::make_shared<ZQThirdPartLoginApi>(
      QVariantMap{{QStringLiteral("openId"), QString(QStringLiteral("Sina_") + response.userId)}});
  ui::ProgressHud::show(QStringLiteral("正在登录.."));
  post(kLoginUserWillChangeNotice);
  QPointer<ZQLoginViewController> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& done) {
        const std::optional<QJsonValue> json = done.responseJSONObject();
        if (json) {
          if (auto user = ZQUser::getUserWithDatasource(*json)) {
            auto& session = ZQUserManager::shareUserManager();
            session.setActiveUser(user, json->toObject().value(QStringLiteral("token")).isNull());
            session.setActiveUserChange(true);
          }
        }
        loginSucceeded(self);
      },
      [self, response](ZQRequest&) {
        ui::ProgressHud::dismiss();
        if (!self || !self->navigationController()) return;
        auto* bind = new ZQQQBindVC;
        bind->setLoginWay(ZQQQBindVC::kLoginWaySina);
        bind->setOpenID(response.userId);
        bind->setAccessToken(response.accessToken);
        bind->setWbResponse(response);
        bind->setUserInfo(response.userInfo);
        self->navigationController()->pushViewController(bind, true);
      });
}

}  // namespace zq
