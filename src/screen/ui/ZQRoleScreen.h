#pragma once
// What a screen that is not filled in yet shows: the app's bar with its title and, in the
// middle of the page, a line saying what the screen is for.
#include <QString>

namespace zq::ui {
class Label;
class ViewController;
}  // namespace zq::ui

namespace zq {

// Adds the custom bar titled `title` and the centred `role` line below it; returns the line.
ui::Label* showScreenRole(ui::ViewController* vc, const QString& title, const QString& role);

}  // namespace zq
