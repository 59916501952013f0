#include "mine/ui/help/QKFeedbackViewController.h"

#include <QPointer>

#include "API/ZQNetManager.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "mine/ui/ZQMineStyle.h"
#include "mine/ui/help/QKFeedbackTableViewCell.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Localizable.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kFeedbackLeftCell = QStringLiteral("L_QKFBTableViewCell");
const QString kFeedbackRightCell = QStringLiteral("R_QKFBTableViewCell");
constexpr double kFeedbackRowExtra = 60;
}  // namespace

QKFeedbackViewController::QKFeedbackViewController(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("提交反馈"));
}

QKFeedbackViewController::~QKFeedbackViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_feedbackClient) m_feedbackClient->clearFeedbackDelegate();
}

QString QKFeedbackViewController::carrierName(unsigned carrierType) {
  switch (carrierType) {
    case ZQCarrierChinaMobile: return QStringLiteral("移动");
    case ZQCarrierChinaUnicom: return QStringLiteral("联通");
    case ZQCarrierChinaTelecom: return QStringLiteral("电信");
    default: return QStringLiteral("未知");
  }
}

QString QKFeedbackViewController::networkName(int detailStatus) {
  switch (detailStatus) {
    case 1: return QStringLiteral("WWAN");
    case 2: return QStringLiteral("WIFI");
    case 3: return QStringLiteral("WWAN-2G");
    case 4: return QStringLiteral("WWAN-3G");
    case 5: return QStringLiteral("WWAN-4G");
    default: return QStringLiteral("NOTREACHABLE");
  }
}

QString QKFeedbackViewController::formatFeedbackInfo(const QString& text) {
  return text + QStringLiteral("\u00A9__UID:%1").arg(ZQUserManager::shareUserManager().activeUserId()) +
         QStringLiteral("__UDID:%1").arg(ZQUDIDTools::UDID()) +
         QStringLiteral("__CarrierType:%1").arg(carrierName(ZQNetManager::shareManager().currentCarrierType())) +
         QStringLiteral("__NetType:%1").arg(networkName(ZQNetManager::getNetworkDetailStatus())) +
         QStringLiteral("__%1").arg(ZQTools::getBundleShortVersionString());
}

void QKFeedbackViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const QRectF bounds = view()->bounds();
  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setBackgroundColor(style::kWhite);
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setFrame(QRectF(0, 0, bounds.width(), bounds.height() - kToolBarHeight));
  // The creator places the view after it has loaded (the help screen gives it one page of
  // its scroll view): the table takes the new size and the tool bar stays at the bottom.
  m_tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  m_tableView->registerCellClass(kFeedbackLeftCell, [](const QString& id) -> ui::TableViewCell* {
    return new QKFeedbackTableViewCellLeft(id);
  });
  m_tableView->registerCellClass(kFeedbackRightCell, [](const QString& id) -> ui::TableViewCell* {
    return new QKFeedbackTableViewCellRight(id);
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  view()->addSubview(m_tableView);
  // The tool bar: a white bar with a hairline at its top.
  m_toolBar = new ui::View(QRectF(0, bounds.height() - kToolBarHeight, bounds.width(), kToolBarHeight));
  m_toolBar->setBackgroundColor(style::kWhite);
  m_toolBar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
  auto* rule = new ui::View(QRectF(0, 0, bounds.width(), 1 / Device::profile().scale));
  rule->setBackgroundColor(style::mine::kFieldBorder);
  rule->setAutoresizingMask(ui::FlexibleWidth);
  m_toolBar->addSubview(rule);
  view()->addSubview(m_toolBar);
  setupToolbar();
  setFeedbackClient();
  if (!m_feedbackData.isEmpty()) updateTableView();
  handleKeyboard();
  m_shouldScrollToBottom = true;
}

void QKFeedbackViewController::setupToolbar() {
  const double w = m_toolBar->bounds().width();
  m_sendButton = new ui::Button(ui::Button::Type::Custom);
  // 256 of a 320-point bar: the button keeps its distance to the right edge.
  m_sendButton->setFrame(QRectF(w - 320 + 256, 7, 57, 30));
  m_sendButton->setAutoresizingMask(ui::FlexibleLeftMargin);
  m_sendButton->setBackgroundColor(style::mine::kFeedbackSend);
  m_sendButton->layer().setCornerRadius(3);
  m_sendButton->setTitle(ui::localizedSystemString(QStringLiteral("发送")));
  m_sendButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_sendButton->setTitleColor(style::kWhite);
  QPointer<QKFeedbackViewController> self(this);
  m_sendButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->sendFeedback();
  });
  m_toolBar->addSubview(m_sendButton);
  setupTextField();
}

void QKFeedbackViewController::setupTextField() {
  m_textField = new ui::TextField;
  m_textField->setFrame(QRectF(6, 7, m_toolBar->bounds().width() - 74, 30));
  m_textField->setAutoresizingMask(ui::FlexibleWidth);
  m_textField->setBackgroundColor(style::kWhite);
  m_textField->setTextAlignment(ui::TextAlignment::Left);
  m_textField->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_textField->layer().setBorderColor(style::mine::kFieldBorder);
  m_textField->layer().setBorderWidth(1 / Device::profile().scale);
  m_textField->layer().setCornerRadius(4);
  m_textField->setPlaceholder(QStringLiteral("说说遇到啥问题了"));
  m_textField->setLeftView(new ui::View(QRectF(0, 0, 5, 30)));
  m_textField->setDelegate(this, this);
  m_toolBar->addSubview(m_textField);
}

void QKFeedbackViewController::setFeedbackClient() {
  m_feedbackData.clear();
  Analytics& client = Analytics::shared();
  if (m_appkey.isEmpty()) {
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(new ZQAlertView(QStringLiteral("提示"), QStringLiteral("统计服务的 App Key 尚未设置"),
                                      {QStringLiteral("OK")}, nullptr),
                      0);
    return;
  }
  m_feedbackClient = &client;
  client.setupFeedback(m_appkey, this);
  m_feedbackData = client.conversation();
}

void QKFeedbackViewController::updateTableView() { m_tableView->reloadData(); }

void QKFeedbackViewController::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  if (m_feedbackClient) m_feedbackClient->fetch();
}

void QKFeedbackViewController::fetchCompleted(const std::optional<QString>& error) {
  if (!error && m_feedbackClient) {
    m_feedbackData = m_feedbackClient->conversation();
    if (!m_feedbackData.isEmpty()) updateTableView();
  }
  if (m_shouldScrollToBottom) scrollToBottom();
}

void QKFeedbackViewController::postCompleted(const std::optional<QString>& error) {
  if (error) return;  // the text stays in the field for another try
  m_textField->setText(QString());
  if (m_feedbackClient) m_feedbackClient->fetch();
}

void QKFeedbackViewController::scrollToBottom() {
  const int rows = m_tableView->numberOfRowsInSection(0);
  if (rows < 2) return;
  m_tableView->scrollToRowAtIndexPath(ui::IndexPath(0, rows - 1), ui::TableViewScrollPosition::Top, true);
}

void QKFeedbackViewController::sendFeedback() {
  const QString text = m_textField->text();
  if (text.isEmpty() || !m_feedbackClient) return;
  QVariantMap record{{QStringLiteral("content"), formatFeedbackInfo(text)}};
  if (!m_contactInfo.isEmpty()) record.insert(QStringLiteral("contact"), QVariantMap{{QStringLiteral("plain"), m_contactInfo}});
  m_feedbackClient->post(record);
  m_textField->resignFirstResponder();
  m_shouldScrollToBottom = true;
}

bool QKFeedbackViewController::textFieldShouldReturn(ui::TextField* field) {
  field->resignFirstResponder();
  return false;
}

QVariantMap QKFeedbackViewController::recordAt(int row) const {
  const QVariant value = m_feedbackData.value(row);
  return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

double QKFeedbackViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const QVariant content = recordAt(indexPath.row).value(QStringLiteral("content"));
  const QString text = content.typeId() == QMetaType::QString ? content.toString() : QString();
  return feedbackTextSize(feedbackDisplayText(text)).height() + kFeedbackRowExtra;
}

ui::TableViewCell* QKFeedbackViewController::cellForRowAtIndexPath(ui::TableView* table,
                                                                  const ui::IndexPath& indexPath) {
  const QVariantMap record = recordAt(indexPath.row);
  const auto textOf = [&record](const char* key) {
    const QVariant v = record.value(QString::fromLatin1(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
  };
  const bool reply = textOf("type") == QLatin1String("dev_reply");
  auto* cell = table->dequeueReusableCell<QKFeedbackTableViewCell>(reply ? kFeedbackLeftCell : kFeedbackRightCell,
                                                                   indexPath);
  if (!cell) return nullptr;
  const QString content = textOf("content");
  // Staff replies show whole; the user's own messages without the appended block.
  cell->setMessage(reply ? content : feedbackDisplayText(content), textOf("datetime"));
  return cell;
}

void QKFeedbackViewController::handleKeyboard() {
  auto& center = NotificationCenter::defaultCenter();
  QPointer<QKFeedbackViewController> self(this);
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                     [self](const Notification& n) {
                       if (self) self->keyboardWillShow(n);
                     });
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                     [self](const Notification& n) {
                       if (self) self->keyboardWillHide(n);
                     });
  m_tap = new ui::TapGestureRecognizer(this);
  m_tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->m_textField->resignFirstResponder();
  });
}

void QKFeedbackViewController::keyboardWillShow(const Notification& notification) {
  // Only the keyboard of this page's own field moves its tool bar.
  if (!m_textField->isFirstResponder()) return;
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  const double k = info.value(QString::fromLatin1(ui::kKeyboardFrameEndUserInfoKey)).toRectF().height();
  const double duration = info.value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  const double v = view()->bounds().height(), t = m_toolBar->frame().height();
  QPointer<QKFeedbackViewController> self(this);
  ui::Animator::animate(
      duration,
      [self, v, k, t] {
        if (!self) return;
        QRectF bar = self->m_toolBar->frame();
        bar.moveTop(v - k - t);
        self->m_toolBar->setFrame(bar);
        const QRectF table = self->m_tableView->frame();
        self->m_tableView->setFrame(QRectF(table.x(), 0, table.width(), v - k - t));
      },
      [self](bool) {
        if (self) self->scrollToBottom();
      });
  if (m_tap && !m_tap->view()) view()->addGestureRecognizer(m_tap);
}

void QKFeedbackViewController::keyboardWillHide(const Notification& notification) {
  if (!m_tap || !m_tap->view()) return;  // the keyboard was not this page's
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  const double duration = info.value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  const double v = view()->bounds().height(), t = m_toolBar->frame().height();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  QPointer<QKFeedbackViewController> self(this);
  ui::Animator::animate(duration, 0, options, [self, v, t] {
    if (!self) return;
    QRectF bar = self->m_toolBar->frame();
    bar.moveTop(v - t);
    self->m_toolBar->setFrame(bar);
    const QRectF table = self->m_tableView->frame();
    self->m_tableView->setFrame(QRectF(table.x(), 0, table.width(), v - kToolBarHeight));
  });
  view()->removeGestureRecognizer(m_tap);
}

}  // namespace zq
