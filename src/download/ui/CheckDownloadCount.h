#pragma once
// The daily chapter quota asked before a screen adds chapters to the download queue.
namespace zq::ui {
class ViewController;
}

namespace zq {

// True when the active user may still download chapters today. At 0 left it shows the
// quota alert and answers false: "升级会员" opens the login screen through the login gate
// for the anonymous user and pushes the membership page on `vc`'s navigation controller
// for anyone else; "取消" only closes it.
bool checkDownloadLeftCount(ui::ViewController* vc);

}  // namespace zq
