#pragma once
// The announcer chooser shown after a login: twelve announcer badges in a grid of three
// rows under "关注感兴趣的主播", every offered announcer chosen at first, and "进入收听", which
// hands the chosen announcers (in the order they became chosen) to the enter block. A tap
// on a badge un-chooses or re-chooses its announcer. The grid's top, the room kept below
// it, the gap between its rows and the button's distance from the bottom follow the
// device (layoutFor).
#include "models/ZQBaseModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQAnnouncer;
class ZQAnnouncerView;

class ZQChooseAnnouncerView : public ui::View {
 public:
  using EnterBlock = std::function<void(const ZQList<ZQAnnouncer>& chosen)>;
  static constexpr int kBadgeCount = 12, kFirstBadgeTag = 1000;
  struct Layout {
    double groupTop = 0;      // T
    double keptBelow = 0;     // R
    double rowGap = 0;        // G
    double enterFromBottom = 0;  // B
    bool operator==(const Layout&) const = default;
  };
  // By the device type (3: neither phone nor pod) and the resolution class.
  static Layout layoutFor(int deviceType, int resolution);

  explicit ZQChooseAnnouncerView(const QRectF& frame, QObject* parent = nullptr);
  ZQChooseAnnouncerView(const QRectF& frame, EnterBlock enterBlock, QObject* parent = nullptr);

  // None clears the offered list and changes nothing else.
  void setDataSourceArray(const ZQOptionalList<ZQAnnouncer>& announcers);
  const ZQOptionalList<ZQAnnouncer>& dataSourceArray() const { return m_dataSourceArray; }
  // None until the recommendations arrived.
  const ZQOptionalList<ZQAnnouncer>& attentedAnnouncerArray() const { return m_attentedAnnouncerArray; }
  void setEnterTap(EnterBlock block) { m_enterTap = std::move(block); }

  ui::View* announcerGrounpView() const { return m_announcerGrounpView; }
  ZQAnnouncerView* badgeAt(int index) const;
  ui::Button* enterButton() const { return m_enterButton; }
  void bntClick();

 private:
  void createTitleLabel();
  void createAnnouncerViewGroups();
  void createEnterListenBtn();
  void chosenChanged(const std::shared_ptr<ZQAnnouncer>& announcer);

  ZQOptionalList<ZQAnnouncer> m_dataSourceArray;
  QPointer<ui::View> m_announcerGrounpView;
  ZQOptionalList<ZQAnnouncer> m_attentedAnnouncerArray;
  EnterBlock m_enterTap;
  QPointer<ui::Button> m_enterButton;
};

}  // namespace zq
