#pragma once
// The look of the status bar's text and icons: dark (the default) or light, for dark screens.

namespace zq::ui {

enum class StatusBarStyle { Default, Light };

}  // namespace zq::ui
