/*
 * Collects a reason and an optional history record and publishes them to a group, as a
 * recommendation or, with no record, as a plain text post. The publish button runs the checks, one
 * of two methods builds the request, and startPublish sends it and handles both outcomes.
 * m_finished is the gate: it is false until the view is built and while a request is out, so a
 * second tap sends nothing. The reason is also kept in the user defaults: written before the
 * picker opens, read when a composer loads, removed when a request ends.
 */
#include "social/ui/groups/ZQLGRecommendPostVC.h"

#include <QPointer>

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQAddGroupRecommendApi.h"
#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "base/Emoji.h"
#include "models/ReplyReading.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/Comment.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/share/ZQShareBar.h"
#include "social/ui/groups/ZQLGRecommendListVC.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "social/ui/groups/ZQLGComposerArt.h"
#include "social/ui/groups/ZQLGComposerEditor.h"
#include "social/ui/groups/ZQLGRecommendSelectView.h"
#include "social/ui/groups/ZQPostTopicManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// A banned-word refusal is recognised by this beginning of its message, so the text has to match
// character for character, full-width colon included.
const QString kRecommendBannedWords = QStringLiteral("小组推荐听单名称有非法词：");
constexpr qint64 kRecommendPostTextType = 3;

QString recommendReasonKey() { return QString::fromLatin1(kLGRecommendReasonCacheKey); }

// Both callers here act on index 1, the second of their two buttons; any other index leaves
// everything as it was.
void recommendPostAlert(const QString& message, const QStringList& buttons, std::function<void(qint64)> done) {
  auto* alert = new ZQAlertView(QString(), message, buttons, std::move(done));
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}
}  // namespace

ZQLGRecommendPostVC::ZQLGRecommendPostVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("推荐收听"));
}

// Works before and after the view is built: the record is kept here, and setupUI hands it to the
// card once there is one. Null empties both, and the next publish then asks about a text-only
// post.
void ZQLGRecommendPostVC::setPlayHistory(const std::shared_ptr<ZQPlayHistory>& history) {
  m_playHistory = history;
  if (m_selectView) m_selectView->setPlayHistory(history);
}

void ZQLGRecommendPostVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerLGComposerArt();
  view()->setBackgroundColor(style::kPageBackground);
  adpatIOS_Seven();
  setupNavBar();
  setupUI();
  bringNavigationBarToFront(this);
  // Writes to the text view, placeholder and counter, so it has to follow setupUI.
  restoreReason();
  // Opens the gate for publishing, last, when everything the publish button reads exists.
  m_finished = true;
}

void ZQLGRecommendPostVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  m_textView->becomeFirstResponder();
}

void ZQLGRecommendPostVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("推荐收听"));
  addLeftBackBarItem(this);
  QPointer<ZQLGRecommendPostVC> self(this);
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("发布"), this, [self] {
    if (self) self->onRightBarButtonItem();
  });
}

void ZQLGRecommendPostVC::setupUI() {
  const double H = customBarHeight();
  const double W = view()->bounds().width();
  const double screenWidth = Device::profile().screenSize().width();

  // The counter is 62 wide and starts 74 from the right edge, which leaves a margin of 12. It ends
  // at H + 154, 6 above the card.
  m_editor = ZQLGComposerEditor::make(view(), this, this, H, W, QRectF(screenWidth - 74, H + 142, 62, 12),
                                      style::kWhite, QStringLiteral("请输入推荐理由..."), kMaxLength);
  m_textView = m_editor.textView;
  m_lengthLabel = m_editor.lengthLabel;
  m_placeholderLabel = m_editor.placeholderLabel;

  QPointer<ZQLGRecommendPostVC> self(this);
  m_selectView = new ZQLGRecommendSelectView(QRectF(0, H + 160, screenWidth, 100));
  m_selectView->setBackgroundColor(style::kWhite);
  // The picker sets the record before it pushes the composer, when there may be no card yet.
  if (m_playHistory) m_selectView->setPlayHistory(m_playHistory);
  m_selectView->setDeleteBlock([self](const std::shared_ptr<ZQPlayHistory>& history) {
    if (self && history) self->askToDelete();
  });
  auto* reselect = new ui::TapGestureRecognizer;
  // Touches still reach the card's own delete button while this recognizer watches for a tap.
  reselect->setCancelsTouchesInView(false);
  reselect->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->reslectGesture();
  });
  m_selectView->addGestureRecognizer(reselect);
  view()->addSubview(m_selectView);

  // bottom() of a QRectF is y plus height, so the bar starts at H + 160 + 100 + 10 = H + 270.
  m_shareBar = new ZQShareBar(QRectF(0, m_selectView->frame().bottom() + 10, screenWidth, 42));
  m_shareBar->imageButton()->setHidden(true);
  m_shareBar->setNeedsLayout();
  m_editor.attachShareBar(this, m_shareBar);

  auto* hide = new ui::TapGestureRecognizer;
  hide->setCancelsTouchesInView(false);
  hide->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->hideKeyBoard();
  });
  view()->addGestureRecognizer(hide);
}

void ZQLGRecommendPostVC::restoreReason() {
  const QString saved = UserDefaults::standard().stringForKey(recommendReasonKey());
  if (saved.isEmpty()) return;
  // A stored text longer than a reason may be keeps what a reason can hold.
  m_textView->setText(commentTextCutToLimit(saved, kMaxLength));
  // Typing updates the placeholder and the counter through the delegate; here the text is set from
  // code, so both are brought up to date by hand.
  m_placeholderLabel->setHidden(true);
  m_editor.showCounter();
}

// ---- typing ----

void ZQLGRecommendPostVC::textViewDidChange(ui::TextView*) { m_editor.textDidChange(); }
void ZQLGRecommendPostVC::textViewDidReachMaxLength(ui::TextView*) { m_editor.limitReached(); }

// The range of the change is not passed on, so the decision rests on the text view and the
// replacement alone.
bool ZQLGRecommendPostVC::textViewShouldChangeText(ui::TextView* textView, int, int, const QString& replacement) {
  return ZQLGComposerEditor::shouldChangeText(textView, replacement);
}

void ZQLGRecommendPostVC::hideKeyBoard() { m_editor.endEditing(view()); }

// ---- the card ----

void ZQLGRecommendPostVC::reslectGesture() {
  // A card with a record ignores the tap. That also covers a tap on its delete button, which may
  // reach this recognizer too: the record is still there while the question is open.
  if (m_selectView->playHistory()) return;
  // The picker leads to a new composer, which finds the reason only in the user defaults, so it is
  // stored before the picker is pushed. An empty reason writes nothing.
  const QString reason = m_textView->text();
  if (!reason.isEmpty()) {
    auto& defaults = UserDefaults::standard();
    defaults.setString(reason, recommendReasonKey());
    defaults.synchronize();
  }
  auto* picker = new ZQLGRecommendListVC;
  picker->setCurGroupId(m_curGroupId);
  if (ui::NavigationController* nav = navigationController()) {
    nav->pushViewController(picker, true);
  } else {
    delete picker;
  }
}

void ZQLGRecommendPostVC::askToDelete() {
  hideKeyBoard();
  QPointer<ZQLGRecommendPostVC> self(this);
  recommendPostAlert(QStringLiteral("是否确定删除？"), {QStringLiteral("取消"), QStringLiteral("确定")},
                     [self](qint64 index) {
                       // Going through the setter clears the field and the card together;
                       // publishing reads the first, the tap on the card the second.
                       if (self && index == 1) self->setPlayHistory(nullptr);
                     });
}

// ---- publishing ----

void ZQLGRecommendPostVC::onRightBarButtonItem() {
  // The first check that fails ends the tap: network, empty reason, too short, emoji, no record.
  m_textView->resignFirstResponder();
  const QString reason = m_textView->text();
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络"), QStringLiteral("wifi_home"));
    return;
  }
  if (reason.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请输入推荐理由"));
    return;
  }
  // size() counts UTF-16 units: "好" is 1 and refused, "好书" is 2 and passes. A single emoji outside
  // the basic plane also counts as 2 and passes here, so the emoji check below is needed as well.
  if (reason.size() < kMinLength) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("推荐理由不能少于2个字"));
    return;
  }
  if (stringContainsEmoji(reason)) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("目前暂不支持表情字符，请重新输入"));
    return;
  }
  // The answer comes later through the alert, so this method ends here and the text-only way
  // starts from the block.
  if (!m_playHistory) {
    QPointer<ZQLGRecommendPostVC> self(this);
    recommendPostAlert(
        QStringLiteral("没有选择推荐的书籍或节目，选择继续发送将只会发表纯文字帖子，是否继续？"),
        {QStringLiteral("选择书籍/节目"), QStringLiteral("继续发送")}, [self](qint64 index) {
          if (self && index == 1) self->publishTextOnly();
        });
    return;
  }
  // The gate stands after the checks, so their messages still appear while a request is out; only
  // the sending is held back.
  if (!m_finished) return;
  publishRecommendation();
}

// Reads m_playHistory without a test, so it may be called only with a record picked and the gate
// open, as onRightBarButtonItem makes sure.
void ZQLGRecommendPostVC::publishRecommendation() {
  m_finished = false;
  ui::ProgressHud::show(QStringLiteral("正在发布帖子，请稍后"), ui::ProgressHud::MaskType::Clear);
  const QVariantMap params{{QStringLiteral("groupId"), m_curGroupId},
                           {QStringLiteral("entityType"), m_playHistory->entityType},
                           {QStringLiteral("entityId"), m_playHistory->entityId},
                           {QStringLiteral("description"), m_textView->text()}};
  startPublish(std::make_shared<ZQAddGroupRecommendApi>(params), true);
}

void ZQLGRecommendPostVC::publishTextOnly() {
  // The alert's answer arrives after the publish button's own method has returned, so the gate is
  // tested here again.
  if (!m_finished) return;
  m_finished = false;
  const QVariantMap params{{QStringLiteral("desc"), m_textView->text()},
                           {QStringLiteral("groupId"), m_curGroupId},
                           {QStringLiteral("type"), kRecommendPostTextType}};
  startPublish(std::make_shared<ZQAddGroupAudioApi>(params), false);
}

// Both publications end alike; a recommendation names its post under "data" and has its
// banned-word refusal reworded.
void ZQLGRecommendPostVC::startPublish(const std::shared_ptr<ZQRequest>& api, bool recommendation) {
  QPointer<ZQLGRecommendPostVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, recommendation](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("发布成功"));
        ui::ProgressHud::dismiss();
        // The reply can come after the composer has gone. The message and the progress display do
        // not need it; everything below does.
        if (!self) return;
        self->resetLastTopic();
        const QString done =
            QString::fromLatin1(recommendation ? kPostRecommendTopicDoneNotification : kPostTopicDoneNotification);
        // The name is captured by value, so the block does not depend on this callback's
        // variables.
        dispatchMain([done] { NotificationCenter::defaultCenter().post(done); });
        const QJsonObject reply = lgComposerReplyObject(request);
        const auto data = recommendation ? read::object(reply.value(QStringLiteral("data"))) : reply;
        // A recommendation reply without an object under "data" gives the id 0, which the sharing
        // step takes as nothing to share.
        self->shareToThirdPartyWithContentID(data ? ZQPostTopicManager::contentIdOfReply(*data) : 0);
        self->backToLGMainPage();
        // Going back can destroy the composer, so the pointer is tested again before this write.
        // For the same reason sharing, which reads the share bar, comes before going back.
        if (self) self->m_finished = true;
      },
      [self, recommendation](ZQRequest& request) {
        QString message = lgComposerErrorText(request);
        if (recommendation && message.startsWith(kRecommendBannedWords)) {
          message = QStringLiteral("推荐理由含有敏感词，请修改后重新发布");
        }
        ZQTranslucenceView::showTipsWithTitle(message);
        ui::ProgressHud::dismiss();
        if (!self) return;
        self->resetLastTopic();
        // The composer stays open with its text after a failure, and the open gate lets the user
        // change it and send again.
        self->m_finished = true;
      });
}

void ZQLGRecommendPostVC::shareToThirdPartyWithContentID(qint64 contentId) {
  const qint64 index = m_shareBar->shareIndex();
  // Nothing chosen, or no post to name.
  if (index == 0 || contentId <= 0) return;
  ZQLGShareManager::shareManager().shareGroupTopicToThirdPartyWithContentId(contentId, index);
}

// Removes the stored copy only; the text on the screen stays.
void ZQLGRecommendPostVC::resetLastTopic() {
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(recommendReasonKey());
  defaults.synchronize();
}

void ZQLGRecommendPostVC::backToLGMainPage() {
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  // With group, picker, composer, picker and composer on the stack, one pop removes the upper
  // four. Without a group screen nothing is popped and the composer stays.
  for (ui::ViewController* screen : nav->viewControllers()) {
    if (!qobject_cast<ZQListenerGroupTopVC*>(screen)) continue;
    resetLastTopic();
    nav->popToViewController(screen, true);
    // Ends the walk at once, because the pop can change the stack and destroy this composer.
    return;
  }
}

// ---- sharing ----

void ZQLGRecommendPostVC::sinaShareButtonClick() { m_editor.toggleShare(this, m_shareBar, true); }

void ZQLGRecommendPostVC::qqShareButtonClick() { m_editor.toggleShare(this, m_shareBar, false); }

}  // namespace zq
