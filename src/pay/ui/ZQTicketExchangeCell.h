#pragma once
// One listening ticket as a card: the amount, the source, the validity (or "尚未领取"), the
// state text and, for a ticket still to be claimed, the claim button. Colours follow the
// ticket's status.
#include "models/ZQUserTicket.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQTicketExchangeCellDelegate {
 public:
  virtual ~ZQTicketExchangeCellDelegate() = default;
  virtual void exchageTickctWithDataSource(const std::shared_ptr<ZQUserTicket>& ticket) = 0;
};

class ZQTicketExchangeCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 70;
  explicit ZQTicketExchangeCell(const QString& reuseIdentifier = QStringLiteral("ZQTicketExchangeCell"),
                                QObject* parent = nullptr);

  // Fills the card when `dataSource` is a ticket; anything else is only kept.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  void setCellStateWithTicketData(const ZQUserTicket& ticket);
  // "yyyy-MM-dd到期" in the device's time zone, from milliseconds since 1970.
  static QString convertDateFromString(qint64 milliseconds);
  // "￥" at 12 points followed by `amount` at 24 points.
  static ui::AttributedString ticketLab(const QString& amount);
  void didClickReward();

  void setDelegate(ZQTicketExchangeCellDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }

  ui::ImageView* ticketImageView() const { return m_ticketImageView; }
  ui::Label* ticketLabel() const { return m_ticketLab; }
  ui::Label* ticketTitle() const { return m_ticketTitle; }
  ui::Button* rewardButton() const { return m_rewardButton; }
  ui::Label* dateLab() const { return m_dateLab; }
  ui::Label* fromLab() const { return m_fromLab; }
  ui::Label* usedLab() const { return m_usedLab; }
  // Trailing margin of the state label: 39 on screens whose longer side is 667 or 736.
  static double userLabTailing();

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  ZQTicketExchangeCellDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  ui::ImageView* m_ticketImageView = nullptr;
  ui::Label* m_ticketLab = nullptr;
  ui::Label* m_ticketTitle = nullptr;
  ui::Button* m_rewardButton = nullptr;
  ui::Label* m_dateLab = nullptr;
  ui::Label* m_fromLab = nullptr;
  ui::Label* m_usedLab = nullptr;
};

}  // namespace zq
