#include "social/ui/groups/ZQPostTopicVC.h"

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "app/ui/CameraOrPhotosAlbum.h"
#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQNavigationBarItem.h"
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
#include "social/Comment.h"
#include "social/ui/ZQLGShareManager.h"
#include "social/ui/ZQShareBar.h"
#include "social/ui/groups/ui/ZQLGComposerArt.h"
#include "social/ui/groups/ui/ZQPostTopicManager.h"
#include "social/ui/groups/ui/ZQSelectImageView.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QColor kPostTopicGrey(135, 135, 135);
const QColor kPostTopicHint(177, 177, 177);
const QColor kPostTopicLine(204, 204, 204);
constexpr qint64 kPostTopicCheckType = 0;
constexpr qint64 kPostTopicTextType = 3;

QString postTopicErrorText(const ZQRequest& request) {
  const ZQErrorPtr error = request.error() ? request.error() : ZQError::errorWithRequest(request);
  return error ? error->errorMessage() : QString();
}
}  // namespace

ZQPostTopicVC::ZQPostTopicVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("发表帖子")); }

void ZQPostTopicVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerLGComposerArt();
  view()->setBackgroundColor(QColor(238, 238, 238));
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("发表帖子"));
  addLeftBackBarItem(this);
  QPointer<ZQPostTopicVC> self(this);
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("发布"), this, [self] {
    if (self) self->onPostButton();
  });
  adpatIOS_Seven();
  setupUI();
  bringNavigationBarToFront(this);
  m_finished = true;
}

void ZQPostTopicVC::setupUI() {
  const double y0 = customBarHeight();
  const double W = view()->bounds().width();
  const double screenWidth = Device::profile().screenSize().width();

  auto* background = new ui::View(QRectF(0, y0, W, 160));
  background->setBackgroundColor(Qt::white);
  view()->addSubview(background);

  m_textView = new ui::TextView;
  m_textView->setFrame(QRectF(0, y0, W, 140));
  m_textView->setBackgroundColor(Qt::white);
  m_textView->setFont(ui::TextMetrics::shared().font(15));
  m_textView->setReturnKeyType(ui::TextView::ReturnKey::Done);
  m_textView->setDelegate(this, this);
  view()->addSubview(m_textView);

  m_lengthLabel = new ui::Label(QStringLiteral("%1/%2").arg(kMaxLength).arg(kMaxLength));
  m_lengthLabel->setFrame(QRectF(screenWidth - 94, y0 + 142, 82, 12));
  m_lengthLabel->setFont(ui::TextMetrics::shared().font(12));
  m_lengthLabel->setTextColor(kPostTopicGrey);
  m_lengthLabel->setTextAlignment(ui::TextAlignment::Right);
  m_lengthLabel->setBackgroundColor(Qt::transparent);
  view()->addSubview(m_lengthLabel);

  m_placeholderLabel = new ui::Label(QStringLiteral("说点什么吧..."));
  m_placeholderLabel->setFrame(QRectF(10, 10, 140, 15));
  m_placeholderLabel->setFont(ui::TextMetrics::shared().font(14));
  m_placeholderLabel->setTextColor(kPostTopicHint);
  m_placeholderLabel->setBackgroundColor(Qt::transparent);
  m_placeholderLabel->setUserInteractionEnabled(false);
  m_textView->addSubview(m_placeholderLabel);

  m_bottomLine = new ui::View(QRectF(0, 159.5, screenWidth, 0.5));
  m_bottomLine->setBackgroundColor(kPostTopicLine);
  background->addSubview(m_bottomLine);

  QPointer<ZQPostTopicVC> self(this);
  m_shareBar = new ZQShareBar(QRectF(0, background->frame().bottom(), screenWidth, 42));
  m_shareBar->imageButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->imageButtonClick();
  });
  m_shareBar->sinaShareButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->sinaShareButtonClick();
  });
  m_shareBar->qqShareButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->qqShareButtonClick();
  });
  view()->addSubview(m_shareBar);
  // The composer is the editor's delegate first; the bar then stands in and passes on.
  m_shareBar->setTextView(m_textView);
}

void ZQPostTopicVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  m_textView->becomeFirstResponder();
}

void ZQPostTopicVC::endEditingInView() {
  if (ui::Window* window = view()->window()) {
    window->endEditing(true);
  } else if (m_textView->isFirstResponder()) {
    m_textView->resignFirstResponder();
  }
}

// ---- typing ----

void ZQPostTopicVC::textViewDidChange(ui::TextView* textView) {
  const QString text = textView->text();
  const qsizetype remaining = std::max<qsizetype>(0, kMaxLength - text.size());
  m_lengthLabel->setText(QStringLiteral("%1/%2").arg(remaining).arg(kMaxLength));
  if (text.size() > kMaxLength) {
    if (textView->markedTextRange().first >= 0) return;  // wait for the composition to end
    // Cut where no character is split, then count again.
    textView->setText(commentTextCutToLimit(text, kMaxLength));
    const qsizetype left = std::max<qsizetype>(0, kMaxLength - textView->text().size());
    m_lengthLabel->setText(QStringLiteral("%1/%2").arg(left).arg(kMaxLength));
    // A paste into the empty editor must not leave the hint over the text.
    m_placeholderLabel->setHidden(!textView->text().isEmpty());
    textView->resignFirstResponder();
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("帖子超过限定长度！"));
    return;
  }
  m_placeholderLabel->setHidden(!text.isEmpty());
}

void ZQPostTopicVC::textViewDidEndEditing(ui::TextView* textView) { m_topicContent = textView->text(); }

bool ZQPostTopicVC::textViewShouldChangeText(ui::TextView* textView, int, int, const QString& replacement) {
  if (replacement == QLatin1String("\n")) {
    textView->resignFirstResponder();
    return false;
  }
  return true;
}

// ---- publishing ----

void ZQPostTopicVC::onPostButton() {
  if (!m_finished) return;
  m_finished = false;
  if (m_textView->isFirstResponder()) {
    m_textView->resignFirstResponder();
  } else {
    m_topicContent = m_textView->text();
  }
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
  const qint64 shareIndex = m_shareBar->shareIndex();
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, shareIndex](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("发布成功"));
        ui::ProgressHud::dismiss();
        dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kPostTopicDoneNotification)); });
        const auto json = request.responseJSONObject();
        const QJsonObject reply = json && json->isObject() ? json->toObject() : QJsonObject();
        ZQPostTopicManager::shareManager().shareToThirdPartyWithObj(reply, shareIndex);
        if (!self) return;
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
        self->m_finished = true;
      },
      [self](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(postTopicErrorText(request));
        ui::ProgressHud::dismiss();
        if (self) self->m_finished = true;
      });
}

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
          path = self->m_selectImage->imagePath();
          self->m_selectImage->releaseImageFile();
        }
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
      [self](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(postTopicErrorText(request));
        ui::ProgressHud::dismiss();
        if (self) self->m_finished = true;
      });
}

void ZQPostTopicVC::shareToThirdPartyWithObj(const QJsonObject& reply) {
  ZQPostTopicManager::shareManager().shareToThirdPartyWithObj(reply, m_shareBar->shareIndex());
}

void ZQPostTopicVC::sinaShareButtonClick() {
  endEditingInView();
  ZQLGShareManager::shareManager().shareToSinaWithPostVC(this, m_shareBar->sinaShareButton());
}

void ZQPostTopicVC::qqShareButtonClick() {
  endEditingInView();
  ZQLGShareManager::shareManager().shareToTencentWithPostVC(this, m_shareBar->qqShareButton());
}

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
  if (picked->imagePath().isEmpty()) {
    // Only a saved picture can be published: nothing is attached.
    delete picked;
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("读取图片失败"));
  } else {
    view()->addSubview(picked);
    m_selectImage = picked;
    m_shareBar->imageButton()->setSelected(true);
    QPointer<ZQPostTopicVC> self(this);
    picked->setDeleteHandler([self] {
      if (self) self->m_shareBar->imageButton()->setSelected(false);
    });
  }
  if (picker) picker->dismissViewController(true);
}

void ZQPostTopicVC::imagePickerDidCancel(ImagePicker* picker) {
  if (picker) picker->dismissViewController(true);
}

}  // namespace zq
