#pragma once
// The canned alerts, each a ZQAlertView: the free-data offers, the mobile-data warnings,
// the re-activation prompts, the long-listening prompt and the update prompt. Each is
// limited by its conditions and by user-defaults marks so that it does not nag, and only
// one of them (besides the long-listening and update prompts) is on screen at a time.
#include "platform/foundation/DataFileTroubles.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

#include <QList>
#include <functional>

namespace zq {

// The canned alert types.
enum ZQAlertShowType : unsigned {
  ZQAlertShowTypeNone = 0,
  ZQAlertShowTypeMonthBeginning = 1,    // free-data offer on days 1 to 5 of a month
  ZQAlertShowTypeNewVersion = 2,        // free-data offer once after installing a new version
  ZQAlertShowTypeOnlineDownload = 3,    // download over a mobile network
  ZQAlertShowTypeOnlineListening = 4,   // online listening over a mobile network
  ZQAlertShowTypeChangeCard = 5,        // the phone number changed: re-activate free data
  ZQAlertShowTypeChangeNetwork = 6,     // the network turned mobile while playing
  ZQAlertShowTypeErrorPhoneNumber = 7,  // this phone's number is not the ordered one
  ZQAlertShowTypeUpdate = 8,            // the update prompt
  ZQAlertShowTypeLongTimeListening = 9, // take a rest after long listening
};

// User-defaults marks of the canned alerts.
inline constexpr const char* kMonthBeginningAlertKey = "kMonthBeginningAlertKey";
inline constexpr const char* kNewVersionAlertKey = "kNewVersionAlertKey";
inline constexpr const char* kOnlineDownloadAlertKey = "kOnlineDownloadAlertKey";
inline constexpr const char* kOnlineListeningAlertKey = "kOnlineListeningAlertKey";
inline constexpr const char* kChangeNetworkAlertKey = "kChangeNetworkAlertKey";

class ZQCannedAlerts {
 public:
  // A canned alert's report: the tapped button's index and which texts were shown.
  using TapAction = std::function<void(qint64 index, qint64 variant)>;

  // Shows the canned alert of `type` in a new overlay when its conditions allow it and
  // answers whether one was shown.
  static bool showAlertViewWithType(unsigned type, TapAction tapAction);
  // Always shows the update prompt ("发现新版本").
  static void showUpdateAlertViewWithOlder(const QString& older, const QString& newVersion, TapAction tapAction);
  // Tells, in one alert, what became of the data files reported since the last one
  // (DataFileTroubles): what was lost and where the old file was kept, what cannot be opened
  // this run, and a lost sign-in. Each report is shown once. False when there is none, or
  // when this alert is already on screen (the reports wait for the next call). With a lost
  // sign-in the alert offers "重新登录" (index 1).
  static bool showDataFileTroublesAlertWithTapAction(TapAction tapAction);
  // The alert's text for `troubles`.
  static QString dataFileTroublesMessage(const QList<DataFileTrouble>& troubles);

  // The canned alert on screen (ZQAlertShowTypeNone when none).
  static unsigned currentShowType();
  // The builders: the alert, or null when its conditions say no. They neither show the
  // alert nor set the current show type.
  static ZQAlertView* showMonthBeginningAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showNewVersionAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showOnlineDownloadAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showOnlineListeningAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showChangeCardAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showChangeNetworkAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showErrorPhoneNumberAlertViewWithTapAction(TapAction tapAction);
  static ZQAlertView* showLongTimeListeningAlertViewWithTapAction(TapAction tapAction);
};

}  // namespace zq
