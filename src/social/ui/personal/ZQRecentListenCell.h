#pragma once
// One of a person's recent listens: a square cover, the name with a "VIP" or "精品" tag
// behind it for a book that has one, and the book's announcer ("主播：") or the
// programme's uploader ("上传："). The host decides which lines show.
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQRTagView;
class ZQRecentListenCell;

class ZQRecentListenCellDelegate {
 public:
  virtual ~ZQRecentListenCellDelegate() = default;
  virtual void didTapCoverPlayIconWithRecentListenCell(ZQRecentListenCell* cell) = 0;
};

class ZQRecentListenCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 70;
  explicit ZQRecentListenCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                              QObject* parent = nullptr);

  void setCellDelegate(ZQRecentListenCellDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }
  // A ZQProgramme or a ZQBook.
  void setUpCellWithData(const std::shared_ptr<ZQBaseModel>& item);
  const std::shared_ptr<ZQBaseModel>& cellData() const { return m_cellData; }
  // Tells the delegate about a tap on the cover (nothing attaches a recogniser to it).
  void tapPlayImage();
  // Selecting the row changes nothing of its look.
  void setSelected(bool, bool = false) override {}

  ui::ImageView* cellCover() const { return m_cellCover; }
  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ZQRTagView* boutiqueTagView() const { return m_boutiqueTagView; }
  // The name's widest extent, from the tag rule of the item shown.
  double nameMaxWidth() const { return m_nameMaxWidth; }

  void layoutSubviews() override;

 private:
  void placeName();

  ZQRecentListenCellDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  std::shared_ptr<ZQBaseModel> m_cellData;
  ui::ImageView* m_cellCover = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_authorLabel = nullptr;
  ZQRTagView* m_boutiqueTagView = nullptr;
  bool m_tagged = false;
  double m_nameMaxWidth = 0;
};

}  // namespace zq
