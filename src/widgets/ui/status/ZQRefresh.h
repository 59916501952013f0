#pragma once
// Pull-to-refresh and load-more on any scroll view, with the app's texts, pictures and
// animation. The header and footer are kept with the scroll view (in its property bag)
// and reached from it; attaching replaces the one the scroll view had. Screens then
// drive them directly: begin and end refreshing, no more data and its reset, hide and
// show, enabling, the footer's title per state.
#include <QObject>
#include <functional>

namespace zq::ui {
class ScrollView;
}

namespace zq {

class ZQRefreshHeader;
class ZQRefreshFooter;

// Target–action form: `action` runs with the header (or footer) as sender while
// `target` lives.
using RefreshTargetAction = std::function<void(QObject* sender)>;

ZQRefreshHeader* zq_addLegendHeaderWithRefreshingBlock(ui::ScrollView* scrollView, std::function<void()> block);
// As above, with the last-update line hidden (the arrow stays 100 points left of centre).
ZQRefreshHeader* zq_addLegendHeaderWithoutTimeWithRefreshingBlock(ui::ScrollView* scrollView,
                                                                  std::function<void()> block);
ZQRefreshHeader* zq_addLegendHeaderWithRefreshingTarget(ui::ScrollView* scrollView, QObject* target,
                                                        RefreshTargetAction action);
void zq_removeHeader(ui::ScrollView* scrollView);

// Attaches the footer, then gives it the app's frames (`addGifImages`).
ZQRefreshFooter* zq_addGifFooterWithRefreshingBlock(ui::ScrollView* scrollView, std::function<void()> block);
ZQRefreshFooter* zq_addGifFooterWithRefreshingTarget(ui::ScrollView* scrollView, QObject* target,
                                                     RefreshTargetAction action);
void zq_removeFooter(ui::ScrollView* scrollView);
// Gives the attached footer the 14 frames "loading_1" … "loading_14", 0.1 s a frame.
void addGifImages(ui::ScrollView* scrollView);

// The attached header and footer (null when none).
ZQRefreshHeader* header(const ui::ScrollView* scrollView);
ZQRefreshFooter* footer(const ui::ScrollView* scrollView);
ZQRefreshFooter* gifFooter(const ui::ScrollView* scrollView);

}  // namespace zq
