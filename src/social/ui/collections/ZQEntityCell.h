#pragma once
// A 70-pt list row for one book, programme or listen collection: cover, title with a "VIP"
// or "精品" tag for books, one line for the maker and one for the figures, and a bottom
// hairline. An object of any other class keeps what the row showed before.
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQListenCollection;
class ZQRTagView;

class ZQEntityCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 70;
  static constexpr double kTagRoom = 33;
  explicit ZQEntityCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                        QObject* parent = nullptr);

  void setDataSource(const std::shared_ptr<ZQBaseModel>& record);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  // The listen-collection filling; a negative item count is written back as 0.
  void configurateWithListenCollection(ZQListenCollection& collection);
  void setBottomLineHidden(bool hidden);

  ui::ImageView* coverImage() const { return m_cover; }
  ui::Label* titleLabel() const { return m_title; }
  // The play count or the number of books.
  ui::Label* announcerLabel() const { return m_announcer; }
  // The announcer, the uploader or the creator.
  ui::Label* playCountLabel() const { return m_playCount; }
  ZQRTagView* boutiqueTagView() const { return m_tag; }
  ui::View* bottomLine() const { return m_bottomLine; }
  // The width the title may take (the content's width less the title's x, less the tag's
  // room when the tag shows).
  double titleWidthLimit() const { return m_titleLimit; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_announcer = nullptr;
  ui::Label* m_playCount = nullptr;
  ZQRTagView* m_tag = nullptr;
  QPointer<ui::View> m_bottomLine;
  ui::View* m_blank = nullptr;
  double m_titleLimit = 0;
  bool m_tagRoom = false;
};

}  // namespace zq
