/*
 * Runs the compose screen: it builds the editor and the share bar, attaches an optional picture
 * and sends the post. The publish button stores the typed text, checks network, emoji and
 * emptiness, then takes the text or the picture path depending on whether m_selectImage is set.
 * Both paths share the m_finished guard, which is true only while no publication is being sent, so
 * each way out has to set it again. Request callbacks can outlive the screen and therefore hold it
 * through a QPointer.
 */
#include "social/ui/groups/ZQPostTopicVC.h"

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "base/Emoji.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "record/ui/ZQRecordManager.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/share/ZQShareBar.h"
#include "social/ui/groups/ZQLGComposerArt.h"
#include "social/ui/groups/ZQLGComposerEditor.h"
#include "social/ui/groups/ZQPostTopicManager.h"
#include "social/ui/groups/ZQSelectImageView.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// The "type" sent with each request: 0 goes with the check that precedes a picture post, 3 with a
// post that is complete as text.
constexpr qint64 kPostTopicCheckType = 0;
constexpr qint64 kPostTopicTextType = 3;
}  // namespace

ZQPostTopicVC::ZQPostTopicVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("发表帖子")); }

void ZQPostTopicVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerLGComposerArt();
  view()->setBackgroundColor(style::kPageBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("发表帖子"));
  addLeftBackBarItem(this);
  QPointer<ZQPostTopicVC> self(this);
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("发布"), this, [self] {
    if (self) self->onPostButton();
  });
  adpatIOS_Seven();
  setupUI();
  // Runs after setupUI because views added later lie above earlier ones and could cover the bar.
  bringNavigationBarToFront(this);
  // The guard starts as false, so a tap on the publish button does nothing until the views it
  // reads exist.
  m_finished = true;
}

void ZQPostTopicVC::setupUI() {
  const double y0 = customBarHeight();
  const double W = view()->bounds().width();
  const double screenWidth = Device::profile().screenSize().width();

  // The counter ends 12 points from the right edge: on a screen 375 wide it starts at 375 - 94 =
  // 281 and, being 82 wide, ends at 363.
  m_editor = ZQLGComposerEditor::make(view(), this, this, y0, W, QRectF(screenWidth - 94, y0 + 142, 82, 12),
                                      style::kClear, QStringLiteral("说点什么吧..."), kMaxLength);
  // Plain copies of the editor's pointers, taken for the header's accessors; they are null until
  // the editor has been made.
  m_textView = m_editor.textView;
  m_lengthLabel = m_editor.lengthLabel;
  m_placeholderLabel = m_editor.placeholderLabel;
  ui::View* background = m_editor.panel;

  // Placed in the panel's own coordinates, half a point high, so it ends at 160 whatever the
  // height of the navigation bar.
  m_bottomLine = new ui::View(QRectF(0, 159.5, screenWidth, 0.5));
  m_bottomLine->setBackgroundColor(style::kBorderGrey);
  background->addSubview(m_bottomLine);

  QPointer<ZQPostTopicVC> self(this);
  // The bar hangs on the panel's lower edge, so the panel must have its frame by now; the picture
  // is placed below the bar in the same way.
  m_shareBar = new ZQShareBar(QRectF(0, background->frame().bottom(), screenWidth, 42));
  m_shareBar->imageButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->imageButtonClick();
  });
  m_editor.attachShareBar(this, m_shareBar);
}

void ZQPostTopicVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  m_textView->becomeFirstResponder();
}

void ZQPostTopicVC::endEditingInView() { m_editor.endEditing(view()); }

// ---- typing ----

void ZQPostTopicVC::textViewDidChange(ui::TextView*) { m_editor.textDidChange(); }
void ZQPostTopicVC::textViewDidReachMaxLength(ui::TextView*) { m_editor.limitReached(); }

// Keeps m_topicContent in step when the keyboard goes away; onPostButton relies on this for the
// text it sends.
void ZQPostTopicVC::textViewDidEndEditing(ui::TextView* textView) { m_topicContent = textView->text(); }

bool ZQPostTopicVC::textViewShouldChangeText(ui::TextView* textView, int, int, const QString& replacement) {
  return ZQLGComposerEditor::shouldChangeText(textView, replacement);
}

// ---- publishing ----

void ZQPostTopicVC::onPostButton() {
  // Drops a second tap while a request is running, which would otherwise add the same post twice.
  if (!m_finished) return;
  m_finished = false;
  // Giving up the keyboard ends editing, and textViewDidEndEditing then stores the text. Without
  // focus no such callback comes, so the text is read directly.
  if (m_textView->isFirstResponder()) {
    m_textView->resignFirstResponder();
  } else {
    m_topicContent = m_textView->text();
  }
  // Each of the three refusals below shows a tip and releases the guard before returning; without
  // the release the button would stay dead.
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    m_finished = true;
    return;
  }
  if (stringContainsEmoji(m_topicContent)) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("目前暂不支持表情字符，请重新输入"));
    m_finished = true;
    return;
  }
  if (m_topicContent.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("帖子内容不能为空"));
    m_finished = true;
    return;
  }
  ui::ProgressHud::show(QStringLiteral("正在发布帖子，请稍后"), ui::ProgressHud::MaskType::Clear);
  // From here the guard is released by the request's success or failure callback, not by this
  // method.
  if (m_selectImage) {
    postTopicWithImage();
  } else {
    postTextTopic();
  }
}

void ZQPostTopicVC::postTextTopic() {
  const QVariantMap params{{QStringLiteral("desc"), m_topicContent},
                           {QStringLiteral("groupId"), m_curGroupId},
                           {QStringLiteral("type"), kPostTopicTextType}};
  auto api = std::make_shared<ZQAddGroupAudioApi>(params);
  QPointer<ZQPostTopicVC> self(this);
  // Read before the request starts, so the success callback needs no share bar and reports to the
  // platforms chosen at sending time.
  const qint64 shareIndex = m_shareBar->shareIndex();
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, shareIndex](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("发布成功"));
        ui::ProgressHud::dismiss();
        // The tip, this notice and the sharing come before the check of self: the post exists by
        // now, even if the screen has gone.
        dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kPostTopicDoneNotification)); });
        ZQPostTopicManager::shareManager().shareToThirdPartyWithObj(lgComposerReplyObject(request), shareIndex);
        if (!self) return;
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
        self->m_finished = true;
      },
      failureHandler());
}

// Serves both requests. The tip and the HUD do not depend on the screen, so they are handled even
// when it has been destroyed; the screen stays open with its text for another try.
ZQRequest::Completion ZQPostTopicVC::failureHandler() {
  QPointer<ZQPostTopicVC> self(this);
  return [self](ZQRequest& request) {
    ZQTranslucenceView::showTipsWithTitle(lgComposerErrorText(request));
    ui::ProgressHud::dismiss();
    if (self) self->m_finished = true;
  };
}

// Sends only the text and the group; the picture does not travel with this request. On success the
// publisher takes over, so passing the check does not yet mean the post is added.
void ZQPostTopicVC::postTopicWithImage() {
  const QVariantMap params{{QStringLiteral("desc"), m_topicContent},
                           {QStringLiteral("groupId"), m_curGroupId},
                           {QStringLiteral("type"), kPostTopicCheckType}};
  auto api = std::make_shared<ZQAddGroupAudioApi>(params);
  QPointer<ZQPostTopicVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest&) {
        ui::ProgressHud::dismiss();
        if (!self) return;
        // The picture's file is the publisher's from here on.
        QString path;
        if (self->m_selectImage) {
          // The path is read before the view gives up the file. After the release, closing the
          // screen below no longer deletes the picture that the upload still needs.
          path = self->m_selectImage->imagePath();
          self->m_selectImage->releaseImageFile();
        }
        // Copied into locals so that the dispatched block holds values only and does not touch the
        // screen, which is popped below.
        const QString content = self->m_topicContent;
        const qint64 groupId = self->m_curGroupId;
        const qint64 shareIndex = self->m_shareBar->shareIndex();
        dispatchMain([content, groupId, path, shareIndex] {
          ZQPostTopicManager::shareManager().postRecordingWithContent(content, groupId, path, shareIndex, false);
        });
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQLGBeginPostTopicNotification), self.data());
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
        self->m_finished = true;
      },
      failureHandler());
}

// Reads the toggles as they stand at the call, whereas postTextTopic passes on the value it
// captured when sending.
void ZQPostTopicVC::shareToThirdPartyWithObj(const QJsonObject& reply) {
  ZQPostTopicManager::shareManager().shareToThirdPartyWithObj(reply, m_shareBar->shareIndex());
}

void ZQPostTopicVC::sinaShareButtonClick() { m_editor.toggleShare(this, m_shareBar, true); }

void ZQPostTopicVC::qqShareButtonClick() { m_editor.toggleShare(this, m_shareBar, false); }

// ---- the picture ----

void ZQPostTopicVC::imageButtonClick() {
  endEditingInView();
  // One picture at a time: the attached one is deleted first.
  if (m_shareBar->imageButton()->isSelected()) return;
  QPointer<ZQPostTopicVC> self(this);
  auto* sheet = new ZQActionSheet(
      QString(), {QStringLiteral("拍照"), QStringLiteral("从手机相册选择"), QStringLiteral("取消")},
      {ZQActionSheetItemNormal, ZQActionSheetItemNormal, ZQActionSheetItemNormal}, [self](qint64 index) {
        // Without a camera nothing opens; the sheet closes either way.
        if (self && index == 0) showCameraControllerFromViewController(self, self, self);
        if (self && index == 1) showMediaBrowserFromViewController(self, self, self);
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQAlertViewDismissNotification));
      });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(sheet, 1);
}

void ZQPostTopicVC::imagePickerDidFinishPicking(ImagePicker* picker, const ImagePickerInfo& info) {
  const QPointF origin(16, m_shareBar->frame().bottom() + 16);
  auto* picked = new ZQSelectImageView(QRectF(origin, QSizeF()), info.originalImage);
  // An empty path means the view has no file to upload. It has no parent view yet, so it is
  // deleted here by hand.
  if (picked->imagePath().isEmpty()) {
    // Only a saved picture can be published: nothing is attached.
    delete picked;
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("读取图片失败"));
  } else {
    view()->addSubview(picked);
    // Held through a QPointer, so it turns null when the picture's view is destroyed, and
    // onPostButton then sends a text post.
    m_selectImage = picked;
    m_shareBar->imageButton()->setSelected(true);
    QPointer<ZQPostTopicVC> self(this);
    picked->setDeleteHandler([self] {
      if (self) self->m_shareBar->imageButton()->setSelected(false);
    });
  }
  // The picker is closed whether or not the picture could be attached.
  if (picker) picker->dismissViewController(true);
}

void ZQPostTopicVC::imagePickerDidCancel(ImagePicker* picker) {
  if (picker) picker->dismissViewController(true);
}

}  // namespace zq
