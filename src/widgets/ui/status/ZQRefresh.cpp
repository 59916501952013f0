#include "widgets/ui/status/ZQRefresh.h"

#include "platform/ui/ScrollView.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"
#include "widgets/ui/status/ZQStatusArt.h"

#include <QPointer>

namespace zq {

namespace {

const std::string kHeaderKey = "zq.refresh.header";
const std::string kFooterKey = "zq.refresh.footer";

template <typename T>
T* kept(const ui::ScrollView* scrollView, const std::string& key) {
  if (!scrollView) return nullptr;
  const QPointer<T>* p = scrollView->associated().get<QPointer<T>>(key);
  return p ? p->data() : nullptr;
}

template <typename T>
void drop(ui::ScrollView* scrollView, const std::string& key) {
  if (T* old = kept<T>(scrollView, key)) {
    old->detach();
    // It may be the one whose action is running now.
    old->deleteLater();
  }
  if (scrollView) scrollView->associated().remove(key);
}

ZQRefreshHeader* attachHeader(ui::ScrollView* scrollView, std::function<void()> action,
                              const std::shared_ptr<QPointer<QObject>>& sender = {}) {
  if (!scrollView) return nullptr;
  drop<ZQRefreshHeader>(scrollView, kHeaderKey);
  auto* header = new ZQRefreshHeader(std::move(action));
  if (sender) *sender = header;
  header->attachTo(scrollView);
  scrollView->associated().set(kHeaderKey, QPointer<ZQRefreshHeader>(header));
  return header;
}

ZQRefreshFooter* attachFooter(ui::ScrollView* scrollView, std::function<void()> action,
                              const std::shared_ptr<QPointer<QObject>>& sender = {}) {
  if (!scrollView) return nullptr;
  drop<ZQRefreshFooter>(scrollView, kFooterKey);
  auto* footer = new ZQRefreshFooter(std::move(action));
  if (sender) *sender = footer;
  footer->attachTo(scrollView);
  scrollView->associated().set(kFooterKey, QPointer<ZQRefreshFooter>(footer));
  addGifImages(scrollView);
  return footer;
}

// The action of the target–action forms, told which widget sent it.
std::function<void()> senderAction(QObject* target, RefreshTargetAction action,
                                   const std::shared_ptr<QPointer<QObject>>& sender) {
  QPointer<QObject> guard(target);
  const bool hasTarget = target != nullptr;
  return [guard, hasTarget, action = std::move(action), sender] {
    if (!action || (hasTarget && !guard)) return;
    action(sender->data());
  };
}

}  // namespace

ZQRefreshHeader* zq_addLegendHeaderWithRefreshingBlock(ui::ScrollView* scrollView, std::function<void()> block) {
  return attachHeader(scrollView, std::move(block));
}

ZQRefreshHeader* zq_addLegendHeaderWithoutTimeWithRefreshingBlock(ui::ScrollView* scrollView,
                                                                  std::function<void()> block) {
  ZQRefreshHeader* header = attachHeader(scrollView, std::move(block));
  if (header) header->setLastUpdatedTimeHidden(true);
  return header;
}

ZQRefreshHeader* zq_addLegendHeaderWithRefreshingTarget(ui::ScrollView* scrollView, QObject* target,
                                                        RefreshTargetAction action) {
  auto sender = std::make_shared<QPointer<QObject>>();
  return attachHeader(scrollView, senderAction(target, std::move(action), sender), sender);
}

void zq_removeHeader(ui::ScrollView* scrollView) { drop<ZQRefreshHeader>(scrollView, kHeaderKey); }

ZQRefreshFooter* zq_addGifFooterWithRefreshingBlock(ui::ScrollView* scrollView, std::function<void()> block) {
  return attachFooter(scrollView, std::move(block));
}

ZQRefreshFooter* zq_addGifFooterWithRefreshingTarget(ui::ScrollView* scrollView, QObject* target,
                                                     RefreshTargetAction action) {
  auto sender = std::make_shared<QPointer<QObject>>();
  return attachFooter(scrollView, senderAction(target, std::move(action), sender), sender);
}

void zq_removeFooter(ui::ScrollView* scrollView) { drop<ZQRefreshFooter>(scrollView, kFooterKey); }

void addGifImages(ui::ScrollView* scrollView) {
  if (ZQRefreshFooter* footer = kept<ZQRefreshFooter>(scrollView, kFooterKey))
    footer->setImages(statusFrames(QStringLiteral("loading_%1"), 1, 14), 1.4);
}

ZQRefreshHeader* header(const ui::ScrollView* scrollView) { return kept<ZQRefreshHeader>(scrollView, kHeaderKey); }

ZQRefreshFooter* footer(const ui::ScrollView* scrollView) { return kept<ZQRefreshFooter>(scrollView, kFooterKey); }

ZQRefreshFooter* gifFooter(const ui::ScrollView* scrollView) { return footer(scrollView); }

}  // namespace zq
