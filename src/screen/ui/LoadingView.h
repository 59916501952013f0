#pragma once
// One loading view per screen, created on first use in the screen's loadingContentView
// (or its own view), and the operations that show it alone and hide it again. A screen
// implementing ZQNeedHiddenViews has those views hidden while it shows.
#include <QColor>
#include <QString>

namespace zq::ui {
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQRLoadingView;

ui::View* loadingContentView(ui::ViewController* vc);
void setLoadingContentView(ui::ViewController* vc, ui::View* view);
// Created hidden on first read with "努力加载中...".
ZQRLoadingView* zqr_loadingView(ui::ViewController* vc);
void setZqr_loadingView(ui::ViewController* vc, ZQRLoadingView* view);

void zqr_onlyShowLoadingView(ui::ViewController* vc);
void zqr_onlyShowLoadingViewWithTitle(ui::ViewController* vc, const QString& title);
void zqr_onlyShowLoadingViewWithTitle(ui::ViewController* vc, const QString& title, const QColor& titleColor);
void zqr_onlyShowLoadingViewWithCenterTopMargin(ui::ViewController* vc, double margin);
void zqr_hideLoadingView(ui::ViewController* vc);

}  // namespace zq
