#pragma once
// "发表帖子": a member's post of up to 1000 characters (no emoji) for one listener group,
// with at most one picture from the camera or the album and the Weibo share toggles. A
// text-only post is added from here and the screen closes on success; a post with a
// picture is first checked by the service, then handed to the publisher, and the screen
// closes while the upload goes on. A picture not handed on is deleted with the screen.
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "API/ZQRequest.h"
#include "platform/device/ImagePicker.h"
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/groups/ZQLGComposerEditor.h"
#include "social/ui/groups/ZQSelectImageView.h"

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

class ZQShareBar;

inline constexpr const char* kPostTopicDoneNotification = "postTopicDone";

class ZQPostTopicVC : public ZQBaseVC, public ui::TextViewDelegate, public ImagePickerDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 1000;

  explicit ZQPostTopicVC(QObject* parent = nullptr);

  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 groupId) { m_curGroupId = groupId; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // ---- actions ----
  void onPostButton();
  void imageButtonClick();
  void sinaShareButtonClick();
  void qqShareButtonClick();
  // After a text-only success: reports the post to the chosen platforms.
  void shareToThirdPartyWithObj(const QJsonObject& reply);

  // ---- the editor's delegate (through the share bar) ----
  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* textView) override;
  void textViewDidEndEditing(ui::TextView* textView) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;

  // ---- the picker's delegate ----
  void imagePickerDidFinishPicking(ImagePicker* picker, const ImagePickerInfo& info) override;
  void imagePickerDidCancel(ImagePicker* picker) override;

  // ---- readable state ----
  bool finished() const { return m_finished; }
  const QString& topicContent() const { return m_topicContent; }
  ui::TextView* textView() const { return m_textView; }
  ui::Label* lengthLabel() const { return m_lengthLabel; }
  ui::Label* placeholderLabel() const { return m_placeholderLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ZQShareBar* shareBar() const { return m_shareBar; }
  ZQSelectImageView* selectImage() const { return m_selectImage; }

 private:
  void setupUI();
  void postTopicWithImage();
  void postTextTopic();
  void endEditingInView();
  // Tip, HUD away, guard released: the end of a refused request.
  ZQRequest::Completion failureHandler();

  qint64 m_curGroupId = 0;
  bool m_finished = false;
  QString m_topicContent;
  ZQLGComposerEditor m_editor;
  ui::TextView* m_textView = nullptr;
  ui::Label* m_lengthLabel = nullptr;
  ui::Label* m_placeholderLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
  ZQShareBar* m_shareBar = nullptr;
  QPointer<ZQSelectImageView> m_selectImage;
};

}  // namespace zq
