#pragma once
// The small badge of one announcer in strips and grids: a square avatar (drawn round by
// the avatar loader) with the name under it and, when the view is made with the attention
// status, a follow mark over the avatar's bottom ("已关注" or "+关注"). A tap on the avatar
// hands the announcer to the owner's block; in the choose scene (touch scene 1) it first
// flips the mark and the shared record's isFollow, so that a chooser can collect the
// announcers to follow. The view sends nothing. The mark shows the record as of the last
// fill or tap.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;

class ZQAnnouncerView : public ui::View {
  Q_OBJECT
 public:
  using BackBlock = std::function<void(const std::shared_ptr<ZQAnnouncer>& announcer)>;
  // A frame of zero becomes this one.
  static constexpr double kDefaultWidth = 65, kDefaultHeight = 90;

  // The plain view: no avatar, no name.
  explicit ZQAnnouncerView(const QRectF& frame, QObject* parent = nullptr);
  // The avatar with its tap, the follow mark only with `attentionStatus`, the name.
  ZQAnnouncerView(const QRectF& frame, bool attentionStatus, QObject* parent = nullptr);

  void setDatasource(const std::shared_ptr<ZQAnnouncer>& announcer, BackBlock block);
  const std::shared_ptr<ZQAnnouncer>& announcer() const { return m_announcer; }
  const BackBlock& coverTapBlock() const { return m_coverTapBlock; }
  qint64 touchScene() const { return m_touchScene; }
  void setTouchScene(qint64 scene) { m_touchScene = scene; }

  ui::ImageView* coverImageView() const { return m_coverImageView; }
  // Null unless made with the attention status.
  ui::TextField* attentionTxt() const { return m_attentionTxt; }
  ui::Label* nickLabel() const { return m_nickLabel; }

  // The avatar's tap.
  void coverImageTouch();

 private:
  void createCoverImageView(bool attentionStatus);
  void addSingleTapEventForCoverImageView();
  void createNickLabel();
  void showAttention(bool followed);

  QPointer<ui::ImageView> m_coverImageView;
  QPointer<ui::TextField> m_attentionTxt;
  QPointer<ui::Label> m_nickLabel;
  qint64 m_touchScene = 0;
  BackBlock m_coverTapBlock;
  std::shared_ptr<ZQAnnouncer> m_announcer;
};

}  // namespace zq
