/*
 * Builds the two-row form that ties an outside identity to an account and turns the opener's data
 * into one registration request. The opener sets login way, identity, token, profile and Weibo
 * response before a button is pressed, because the parameters are read from these members only
 * then. The first button checks the typed account and password and sends bindingParams; the other
 * sends newAccountParams straight away. Both meet in thirdPartRegisterWithParams, which stores the
 * returned user in the session, posts the login notices and dismisses the navigation controller.
 */
#include "account/ui/login/ZQQQBindVC.h"

#include "account/ui/FieldChain.h"

#include "API/ZQError.h"
#include "API/ZQHTTPParam.h"
#include "API/ZQThirdPartRegisterApi.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQAccountAlert.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kQQBindVCFormInset = 12;
constexpr double kHeaderHeight = 40;
constexpr double kQQBindVCFooterHeight = 140;
const QString kQQBindVCCellId = QStringLiteral("TextFieldCell");

// A profile value as text only when it is one.
QString qqBindVCTextOf(const QVariantMap& map, const char* key) {
  // QVariant::toString would also turn a number into text, so the type is checked first; a missing
  // key, a null or a number gives an empty string.
  const QVariant value = map.value(QLatin1String(key));
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A profile value that is a number equal to `expected`.
bool numberIs(const QVariantMap& map, const char* key, qint64 expected) {
  const QVariant value = map.value(QLatin1String(key));
  // Numbers parsed from JSON can arrive as integers or as doubles, so both forms of 1 match an
  // expected 1. The string "1", a bool or a missing key does not.
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return value.toLongLong() == expected;
    case QMetaType::Double:
      return value.toDouble() == double(expected);
    default:
      return false;
  }
}
}  // namespace

ZQQQBindVC::ZQQQBindVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("绑定帐号")); }

void ZQQQBindVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("绑定帐号"));
  addLeftBackBarItem(this);
  view()->addSubview(tableView());
  // Runs after the table has been added, so that the bar ends up in front of it.
  bringNavigationBarToFront(this);
}

// Built on the first call and returned from then on. The form starts below the bar and leaves 15
// free at the bottom: with bounds of 375 x 667 and a bar of 64 it is 351 wide, 588 high and ends
// at 652.
ui::TableView* ZQQQBindVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  const double bar = customBarHeight();
  m_tableView = fieldchain::makeFormTable(
      QRectF(kQQBindVCFormInset, bar, bounds.width() - 2 * kQQBindVCFormInset, bounds.height() - bar - 15), false);
  const double width = m_tableView->frame().width();
  // The width is captured by value because the table keeps this factory and can call it after the
  // function has returned.
  m_tableView->registerCellClass(kQQBindVCCellId, [width](const QString& id) {
    return new ZQTextFieldCell(ui::TableViewCell::Style::Default, id, width);
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);

  auto* header = new ui::View(QRectF(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(view()->backgroundColor());
  auto* caption = new ui::Label(QStringLiteral("绑定已有墨鲸听书帐号"));
  caption->setFrame(QRectF(2, 18, 200, 14));
  caption->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  caption->setTextColor(style::kTextGrey);
  header->addSubview(caption);
  m_tableView->setTableHeaderView(header);

  // The order of the titles matters: loginViewbuttonDidPressedAtIndex takes index 0 as binding and
  // every other index as skipping. The image names follow the same order.
  auto* footer = new ZQLoginButtonsView(
      QRectF(0, 0, width, kQQBindVCFooterHeight), {QStringLiteral("登录完成绑定"), QStringLiteral("没有墨鲸听书帐号，跳过")},
      {QStringLiteral("ensure_button"), QStringLiteral("qq_login_button")},
      {QStringLiteral("ensure_click_button"), QStringLiteral("qq_login_click_button")}, 44, 0, 15);
  footer->setBackgroundColor(view()->backgroundColor());
  footer->setDelegate(this, this);
  m_tableView->setTableFooterView(footer);
  return m_tableView;
}

ui::TableViewCell* ZQQQBindVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kQQBindVCCellId, path);
  cell->setHasRadiusCorner(true);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  ui::TextField* field = cell->cellTextField();
  field->setPlaceholder(path.row == 0 ? QStringLiteral("帐号") : QStringLiteral("密码"));
  // Set for both rows rather than only switched on, so a reused cell cannot carry the hidden entry
  // over to the account row.
  field->setSecureTextEntry(path.row == 1);
  return cell;
}

ui::TextField* ZQQQBindVC::fieldAtRow(int row) const { return fieldchain::fieldAtRow(m_tableView, row); }

// The prefix is picked by login way, so the array order must match the kLoginWay constants: way 1
// with "abc" gives "WeiXin_abc". A way outside 0 to 2 adds no prefix, and an unset identity leaves
// the prefix alone.
QString ZQQQBindVC::prefixedOpenId() const {
  static const QString prefixes[] = {QStringLiteral("QQ_"), QStringLiteral("WeiXin_"), QStringLiteral("Sina_")};
  const QString prefix = m_loginWay >= 0 && m_loginWay <= 2 ? prefixes[m_loginWay] : QString();
  return prefix + m_openID.value_or(QString());
}

// Leaves the map untouched for QQ and WeChat. For Weibo both keys are always inserted, as an empty
// string and 0 when no response was set.
void ZQQQBindVC::addWeiboTokens(QVariantMap& params) const {
  if (m_loginWay != kLoginWaySina) return;
  QString refresh;
  qint64 expiresIn = 0;
  if (m_wbResponse) {
    refresh = m_wbResponse->refreshToken;
    if (m_wbResponse->expirationDate.isValid())
      expiresIn = Clock::current()->now().toUTC().msecsTo(m_wbResponse->expirationDate.toUTC()) / 1000;
  }
  params.insert(QStringLiteral("refreshToken"), refresh);
  params.insert(QStringLiteral("expiresIn"), expiresIn);
}

// Type 1 marks the binding of an existing account. The password goes in only as its digest, and
// the profile keys are present but empty.
QVariantMap ZQQQBindVC::bindingParams(const QString& account, const QString& password) const {
  QVariantMap params{{QStringLiteral("openId"), prefixedOpenId()},
                     {QStringLiteral("account"), account},
                     {QStringLiteral("pwd"), ZQHTTPParam::passwordDigest(password)},
                     {QStringLiteral("nickname"), QString()},
                     {QStringLiteral("cover"), QString()},
                     {QStringLiteral("sex"), QString()},
                     {QStringLiteral("accessToken"), m_accessToken.value_or(QString())},
                     {QStringLiteral("type"), 1}};
  addWeiboTokens(params);
  return params;
}

QVariantMap ZQQQBindVC::newAccountParams() const {
  QString nickname, cover, accessToken = m_accessToken.value_or(QString());
  qint64 sex = 0;
  // QQ and WeChat name their profile fields differently, hence one branch each. Weibo enters
  // neither, so nickname and cover stay empty, sex stays 0 and the token is the one the opener
  // set.
  if (m_loginWay == kLoginWayQQ) {
    nickname = qqBindVCTextOf(m_userInfo, "nickname");
    cover = qqBindVCTextOf(m_userInfo, "figureurl_qq_2");
    // Any other value, a missing one included, counts as 2.
    sex = qqBindVCTextOf(m_userInfo, "gender") == QStringLiteral("男") ? 1 : 2;
  } else if (m_loginWay == kLoginWayWeChat) {
    nickname = qqBindVCTextOf(m_userInfo, "nickname");
    cover = qqBindVCTextOf(m_userInfo, "headimgurl");
    sex = numberIs(m_userInfo, "sex", 1) ? 1 : 2;
    // For WeChat the token comes from the profile map and replaces the one from setAccessToken;
    // without a text value there it becomes empty.
    accessToken = qqBindVCTextOf(m_userInfo, "access_token");
  }
  // Type 0 asks for a new account, so account and password are sent empty.
  QVariantMap params{{QStringLiteral("openId"), prefixedOpenId()},
                     {QStringLiteral("account"), QString()},
                     {QStringLiteral("pwd"), QString()},
                     {QStringLiteral("nickname"), nickname},
                     {QStringLiteral("cover"), cover},
                     {QStringLiteral("sex"), sex},
                     {QStringLiteral("accessToken"), accessToken},
                     {QStringLiteral("type"), 0}};
  addWeiboTokens(params);
  return params;
}

void ZQQQBindVC::loginViewbuttonDidPressedAtIndex(qint64 index) {
  if (index == 0)
    registerWithQuarloAccout();
  else
    registerWithoutQuarloAccount();
}

void ZQQQBindVC::registerWithQuarloAccout() {
  ui::TextField* accountField = fieldAtRow(0);
  ui::TextField* passwordField = fieldAtRow(1);
  // The field lookup can yield null, which is treated as empty text and so ends in the first
  // message below.
  const QString account = accountField ? accountField->text() : QString();
  const QString password = passwordField ? passwordField->text() : QString();
  // Both fields give up focus before the checks, so this also happens when a check stops the
  // request.
  if (accountField) accountField->resignFirstResponder();
  if (passwordField) passwordField->resignFirstResponder();
  if (account.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请输入用户名或邮箱"));
    return;
  }
  if (password.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请输入密码"));
    return;
  }
  // Five characters or fewer are refused: "abcde" stops here, "abcdef" goes on.
  if (password.size() <= 5) {
    showAlertInfo(QStringLiteral("密码输入有误，密码需有6位字母或数字组成！"));
    return;
  }
  if (!m_openID) return;
  thirdPartRegisterWithParams(bindingParams(account, password));
}

void ZQQQBindVC::registerWithoutQuarloAccount() { thirdPartRegisterWithParams(newAccountParams()); }

void ZQQQBindVC::thirdPartRegisterWithParams(const QVariantMap& params) {
  ui::ProgressHud::show();
  auto api = std::make_shared<ZQThirdPartRegisterApi>(params);
  // The reply can arrive after the screen is gone. Session and notices are handled regardless;
  // only the closing needs the screen, and the guarded pointer turns null once it is destroyed.
  QPointer<ZQQQBindVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& done) {
        if (const std::optional<QJsonValue> json = done.responseJSONObject()) {
          auto user = ZQUser::getUserWithDatasource(*json);
          // A reply without a user, or with user id 0, leaves the active user as it was.
          if (user && user->userId != 0) {
            auto& session = ZQUserManager::shareUserManager();
            session.setActiveUser(user, json->toObject().value(QStringLiteral("token")).isNull());
            session.setActiveUserChange(true);
          }
        }
        ui::ProgressHud::dismiss();
        // Posted after the session has been updated, so observers that read the active user find
        // the new one.
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQNotifyLoginSuccess));
        // Dismissing the navigation controller, not just this screen, also closes the screens
        // below it on the same stack.
        if (self && self->navigationController() && self->navigationController()->presentingViewController())
          self->navigationController()->dismissViewController(true);
      },
      [](ZQRequest& done) {
        ui::ProgressHud::dismiss();
        // The request's own error comes first; only without one is an error derived from the
        // request.
        const ZQErrorPtr error = done.error() ? done.error() : ZQError::errorWithRequest(done);
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

void ZQQQBindVC::showAlertInfo(const QString& message) { showAccountAlert(QStringLiteral("提示"), message); }

}  // namespace zq
