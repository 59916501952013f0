#pragma once
// The range chooser of batch downloads: a transparent overlay on the key window with a
// white panel at its top part, where the user types the first and last chapter (the last
// is proposed from the first, the daily quota and the number of chapters), sees the free
// space, and presses the download button. The chooser checks nothing: it hands the two
// numbers, as typed, to the screen's block and goes away.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
class Label;
class TextField;
}  // namespace zq::ui

namespace zq {

// The chooser's panel: controls that reach beyond its bounds still receive touches.
class ZQDownloadOptionView : public ui::View {
 public:
  using ui::View::View;
  // Subviews from the topmost down, each asked with the point in its own coordinates;
  // the first view found wins, else the panel's ordinary hit test.
  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;
};

class ZQBatchDownloadView : public ui::View {
 public:
  // Bits of the edit state given at creation.
  enum EditState : int { EditFirst = 1, EditLast = 2, DownloadEnabled = 4 };
  using ClickBlock = std::function<void(qint64 first, qint64 last)>;

  static constexpr double kPanelHeight = 150;

  // `frame` is the main screen's bounds; `title` the button's ("下载").
  ZQBatchDownloadView(const QRectF& frame, qint64 fromSection, qint64 toSection, int editState, const QString& title,
                      ClickBlock clickComplete, QObject* parent = nullptr);

  // Adds the view to the key window and fades it in.
  void show();
  // Fades it out, then removes it from its superview and releases it.
  void dismiss();

  ZQDownloadOptionView* wrapper() const { return m_wrapper; }
  ui::Button* downloadButton() const { return m_downloadButton; }
  ui::TextField* sectionFromTextField() const { return m_sectionFromTextField; }
  ui::TextField* sectionToTextField() const { return m_sectionToTextField; }
  ui::Label* freeSpaceLabel() const { return m_freeSpaceLabel; }
  qint64 finalFromSection() const { return m_finalFromSection; }
  qint64 finalToSection() const { return m_finalToSection; }
  qint64 curBookSections() const { return m_curBookSections; }
  void setCurBookSections(qint64 count) { m_curBookSections = count; }

  // A field's text as the chooser reads it: optional blanks and sign, then the leading
  // digits (0 when there are none), held within the 64-bit range.
  static qint64 readNumber(const QString& text);
  // The last chapter proposed for `first`: at most 50 chapters, no more than `left`
  // allows (left − 1 chapters after the first when left is below 50, so 0 left gives
  // first − 1), never past `sections`. Saturates instead of overflowing.
  static qint64 proposedLast(qint64 first, qint64 left, qint64 sections);

  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void applyEditState(int editState);
  void firstFieldChanged();
  void downloadPressed();

  ZQDownloadOptionView* m_wrapper = nullptr;
  ui::Button* m_downloadButton = nullptr;
  ui::TextField* m_sectionFromTextField = nullptr;
  ui::TextField* m_sectionToTextField = nullptr;
  ui::Label* m_freeSpaceLabel = nullptr;
  ClickBlock m_clickBlk;
  qint64 m_finalFromSection = 0;
  qint64 m_finalToSection = 0;
  qint64 m_curBookSections = 0;
};

}  // namespace zq
