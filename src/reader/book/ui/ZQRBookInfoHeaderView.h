#pragma once
// The head of a reader book's detail tab: cover, name, category, serial state, author, word
// count, the price with the limited-free countdown, the authorising organisation with its
// link, and the add-to-shelf and read buttons. It only shows; every action goes to its
// delegate. Wide screens (wider than 320 points) put the price above the organisation and
// the countdown beside the price; narrow ones put the organisation first and the countdown
// into the price line.
#include <QPointer>
#include <QUrl>
#include <memory>

#include <optional>

#include "platform/foundation/Observable.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class RichLabel;
}  // namespace zq::ui

namespace zq {

class ZQRBookDetail;

class ZQRBookInfoHeaderViewDelegate {
 public:
  virtual ~ZQRBookInfoHeaderViewDelegate() = default;
  virtual void clickBookCover() {}
  virtual void clickReadButton() {}
  virtual void clickAddBookShelf() {}
  virtual void clickOrgnizationURL(const QUrl& url) { Q_UNUSED(url); }
};

class ZQRBookInfoHeaderView : public ui::View, public ZQRReactiveView<ZQRBookDetail> {
  Q_OBJECT
 public:
  explicit ZQRBookInfoHeaderView(QObject* parent = nullptr);
  // The height the tab gives its header.
  static constexpr double kHeight = 190;

  // Fills every line from `detail`; none changes nothing.
  void bindViewModel(const std::shared_ptr<ZQRBookDetail>& detail) override;
  // Written by the tab screen; from the first bind on the shelf button follows it.
  Observable<bool>& addedBookShelf() { return m_addedBookShelf; }
  void setAddedBookShelf(bool added) { m_addedBookShelf.set(added); }
  // The countdown and the read button again (the tab's one-minute timer).
  void refreshFreeEndTimeLabel();

  void setupPriceLabel();
  void setupFreeEndTimeLabel();
  void setupBeginReadButton();
  void setupConstraints();

  static QString updateStateStr(qint64 state);
  static QString wordCountStrWithCount(qint64 count);
  // "授权：" and the name; the part after "：" links to an http or https address with a host.
  static ui::AttributedString attributedOrgName(const ZQRBookDetail& detail);
  // The organisation address as a link target: only http and https with a host.
  static std::optional<QUrl> organisationLink(const QString& orgUrl);

  void setDelegate(ZQRBookInfoHeaderViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  const std::shared_ptr<ZQRBookDetail>& bookDetail() const { return m_bookDetail; }

  ui::ImageView* cover() const { return m_cover; }
  ui::Label* title() const { return m_title; }
  ui::Label* category() const { return m_category; }
  ui::Label* updateState() const { return m_updateState; }
  ui::Label* author() const { return m_author; }
  ui::Label* wordCount() const { return m_wordCount; }
  ui::Label* price() const { return m_price; }
  ui::Label* freeTimeEndLabel() const { return m_freeTimeEndLabel; }
  ui::RichLabel* organization() const { return m_organization; }
  ui::Button* addShelf() const { return m_addShelf; }
  ui::Button* beginReading() const { return m_beginReading; }
  // The pair in force: true for price above organisation (wide).
  bool priceFirst() const;

 private:
  void build();
  void applyShelfState(bool added);
  bool freePeriodRuns() const;
  void didTapAddShelf();
  void didSelectOrganisationLink(const QString& address);

  std::shared_ptr<ZQRBookDetail> m_bookDetail;
  Observable<bool> m_addedBookShelf{false};
  bool m_followsShelf = false;
  ui::WeakDelegate<ZQRBookInfoHeaderViewDelegate> m_delegate;

  ui::ImageView* m_cover = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_category = nullptr;
  ui::Label* m_updateState = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_wordCount = nullptr;
  ui::Label* m_price = nullptr;
  QPointer<ui::Label> m_freeTimeEndLabel;
  ui::RichLabel* m_organization = nullptr;
  ui::Button* m_addShelf = nullptr;
  ui::Button* m_beginReading = nullptr;

  std::shared_ptr<ui::LayoutConstraint> m_coverTopSpace;
  std::shared_ptr<ui::LayoutConstraint> m_categoryWidth;
  std::shared_ptr<ui::LayoutConstraint> m_priceTopToAuthorConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_priceBottomToOrganizationConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_organizationTopToAuthorConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_organizationBottomToPriceConstraint;
};

}  // namespace zq
