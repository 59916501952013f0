#pragma once
// The two rows of a reader book's detail tab between its description and its comments: the
// chapter reached ("读至") or the first one ("首章") with "下一章", and the newest chapter
// with the serial state, the time of the last update and "目录". Taps go to the delegate.
#include <memory>

#include "platform/ui/WeakDelegate.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq::ui {
class Button;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQRBookDetail;
class ZQRChapter;

class ZQRBookDetailChapterCellDelegate {
 public:
  virtual ~ZQRBookDetailChapterCellDelegate() = default;
  virtual void clickChapter(const std::shared_ptr<ZQRChapter>& chapter) = 0;
  virtual void clickChapterCatalog() = 0;
  // None when the reader is on the last stored chapter or the history's is not stored.
  virtual void clickNextChapter(const std::shared_ptr<ZQRChapter>& chapter) = 0;
};

class ZQRBookDetailChapterCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 90;
  explicit ZQRBookDetailChapterCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                    QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookDetailChapterCell"); }

  // Takes the book itself (the item view model stays unset); none changes nothing.
  void bindBookDetail(const std::shared_ptr<ZQRBookDetail>& detail);
  std::shared_ptr<ZQRBookDetail> bookDetail() const { return m_bookDetail.lock(); }
  void setDelegate(ZQRBookDetailChapterCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  ui::Label* firstLineTitle() const { return m_firstLineTitle; }
  ui::Label* firstLineContent() const { return m_firstLineContent; }
  ui::Button* firstLeftButton() const { return m_firstLeftButton; }
  ui::Button* firstRightButton() const { return m_firstRightButton; }
  ui::Label* secondLineTitle() const { return m_secondLineTitle; }
  ui::Label* secondLineContent() const { return m_secondLineContent; }
  ui::Label* updateTime() const { return m_updateTime; }
  ui::Button* secondLeftButton() const { return m_secondLeftButton; }
  ui::Button* secondRightButton() const { return m_secondRightButton; }

 protected:
  void layoutSubviews() override;

 private:
  void didClickedFirstLineChapterButton();
  void didClickedSecondLineChapterButton();
  void didClickedNextChapterButton();

  std::weak_ptr<ZQRBookDetail> m_bookDetail;
  ui::WeakDelegate<ZQRBookDetailChapterCellDelegate> m_delegate;
  ui::Label* m_firstLineTitle = nullptr;
  ui::Label* m_firstLineContent = nullptr;
  ui::Button* m_firstLeftButton = nullptr;
  ui::Button* m_firstRightButton = nullptr;
  ui::Label* m_secondLineTitle = nullptr;
  ui::Label* m_secondLineContent = nullptr;
  ui::Label* m_updateTime = nullptr;
  ui::Button* m_secondLeftButton = nullptr;
  ui::Button* m_secondRightButton = nullptr;
  QList<ui::View*> m_lines;
};

}  // namespace zq
