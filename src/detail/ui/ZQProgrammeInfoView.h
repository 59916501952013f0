#pragma once
// The header of a programme's "详情.评论" page: the cover on the left (a tap runs tapBlock)
// and beside it the name, then two columns: category and audio count, author and play
// count, and the announcer. Frames, fonts and colours are set once when the view is made;
// layoutSubviews moves the labels sideways only, keeping every y and height.
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQProgramme;

class ZQProgrammeInfoView : public ui::View {
 public:
  static constexpr double kHeight = 120;

  // The view as it is first made, the width of the main screen.
  static ZQProgrammeInfoView* create(QObject* parent = nullptr);

  void setTapBlock(std::function<void()> block) { m_tapBlock = std::move(block); }
  // Fills every line but the author's, which the page sets.
  void bindData(const std::shared_ptr<ZQProgramme>& programme);
  void onCoverTapGestureEvent();

  ui::Label* title() const { return m_title; }
  ui::Label* category() const { return m_category; }
  ui::Label* author() const { return m_author; }
  ui::Label* announcer() const { return m_announcer; }
  ui::Label* playCount() const { return m_playCount; }
  ui::Label* soundCount() const { return m_soundCount; }
  ui::ImageView* cover() const { return m_cover; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  explicit ZQProgrammeInfoView(const QRectF& frame, QObject* parent);

  std::function<void()> m_tapBlock;
  ui::Label* m_title = nullptr;
  ui::Label* m_category = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_announcer = nullptr;
  ui::Label* m_playCount = nullptr;
  ui::Label* m_soundCount = nullptr;
  ui::ImageView* m_cover = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
