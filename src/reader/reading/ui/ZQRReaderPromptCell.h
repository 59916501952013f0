#pragma once
// The reader's prompt page (a collection cell): a title, a subtitle, a line and a row of
// buttons whose tags are their actions (0 back, 1 comment, 2 share), over the related-books
// area ("相关推荐" and a cover-and-name grid), which stays hidden while there is no
// related-books grid to show; while it shows, the prompt moves up to make room for it, and
// where the screen is too short for the grid the page scrolls. Its
// colours and fonts follow `visibleMode` through the reader appearance table.
#include <QList>
#include <QString>
#include <memory>

#include "platform/foundation/Observable.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQRBookCollectionVC;
class ZQRBookCollectionVM;
class ZQRReadRecommendGridVM;

struct ZQRReaderPromptCellType {
  QString msgTitle;
  QString msgSubTitle;
  QStringList buttonTitles;
  QList<int> actions;
  // "已下架", "非常抱歉，这本书已经下架啦～", one button "返回" (action 0).
  static ZQRReaderPromptCellType bookUnavailable();
};

class ZQRReaderPromptCellDelegate {
 public:
  virtual ~ZQRReaderPromptCellDelegate() = default;
  virtual void clickReturnButtonInEndPage() {}
  virtual void clickCommentButtonInEndPage() {}
  virtual void clickShareButtonInEndPage() {}
};

class ZQRReaderPromptCell : public ui::CollectionViewCell {
 public:
  explicit ZQRReaderPromptCell(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ~ZQRReaderPromptCell() override;

  qint64 visibleMode() const { return m_visibleMode; }
  void setVisibleMode(qint64 mode);
  const ZQRReaderPromptCellType& type() const { return m_type; }
  void setType(const ZQRReaderPromptCellType& type);
  void setDelegate(ZQRReaderPromptCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  void setupAppearance();
  void layoutSubviews() override;
  // Keeps the related-books model and follows its grid from now on (the current one
  // first): each grid is loaded into the area, which is hidden while there is none.
  void bindData(const std::shared_ptr<ZQRReadRecommendGridVM>& grid);
  const std::shared_ptr<ZQRReadRecommendGridVM>& gridModel() const { return m_gridModel; }
  // The related-books grid's screen; none before a grid first came.
  ZQRBookCollectionVC* relatedGrid() const { return m_relatedGrid.get(); }
  bool isRelatedAreaShown() const;
  // What the page's content lies on.
  ui::ScrollView* scrollView() const { return m_scroll; }

  ui::Label* titleLabel() const { return m_title; }
  ui::Label* subtitleLabel() const { return m_subtitle; }
  const QList<ui::Button*>& buttons() const { return m_buttons; }
  ui::Label* relatedLabel() const { return m_related; }

 private:
  void buttonTapped(int action);
  void showGrid(const std::shared_ptr<ZQRBookCollectionVM>& grid);

  qint64 m_visibleMode = 0;
  ZQRReaderPromptCellType m_type;
  ui::WeakDelegate<ZQRReaderPromptCellDelegate> m_delegate;
  ui::ScrollView* m_scroll = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_subtitle = nullptr;
  ui::View* m_line = nullptr;
  QList<ui::Button*> m_buttons;
  ui::Label* m_related = nullptr;
  std::shared_ptr<ZQRReadRecommendGridVM> m_gridModel;
  std::unique_ptr<ZQRBookCollectionVC> m_relatedGrid;
  Observation m_gridObservation;
};

}  // namespace zq
