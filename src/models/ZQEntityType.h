#pragma once
// The two code sets that say what an item is. Stored rows and replies carry these numbers
// as they are; code reads them by name.
#include <QtGlobal>

namespace zq {

// What a play list, the play history, collections, downloads, comments and tips belong to.
enum ZQPlayerEntityType : qint64 {
  ZQPlayerEntityProgramme = 2,
  ZQPlayerEntityBook = 4,
};

// The router's code (ZQEntity::et_type): which screen an entity opens.
enum ZQRouteType : qint64 {
  ZQRouteBook = 0,
  ZQRouteWebPage = 1,
  ZQRouteProgramme = 2,
  ZQRouteTopic = 3,
  ZQRoutePersonCentre = 4,
  ZQRouteSubCategory = 5,
  ZQRouteAnnouncerRadio = 6,
  ZQRouteOutsideAddress = 7,
  ZQRouteCategory = 8,
  ZQRouteListenerGroup = 9,
  ZQRouteListenCollection = 13,
  ZQRouteRadioCategory = 14,
  ZQRouteTopicList = 15,
  ZQRouteHotAnnouncers = 16,
  ZQRouteGroupActivity = 17,
  ZQRouteCollectionFolders = 18,
  ZQRouteReaderBook = 19,
  ZQRouteCategoryList = 20,
  ZQRouteReaderHome = 21,
  ZQRouteReaderSubCategory = 22,
  ZQRouteReaderHomeFromLink = 23,
  ZQRouteCopyrightZone = 25,
  ZQRouteCopyrightZoneTab = 26,
  ZQRouteVipMembership = 27,
  ZQRouteCategoryOfLink = 28,
  ZQRouteReaderSubCategoryByTag = 31,
  ZQRouteBoutiqueStore = 32,
  ZQRouteChargeZone = 34,
  ZQRouteChargeZoneCategory = 35,
  ZQRouteReaderAuthorHome = 36,
  ZQRouteReaderBookFolders = 37,
  ZQRouteReaderAuthorBooks = 38,
  ZQRouteReaderRecharge = 42,
  ZQRoutePointsTasks = 44,
  ZQRoutePointsExchange = 45,
  ZQRouteListenTabVip = 46,
  ZQRouteListeningTickets = 50,
  ZQRouteReaderFolderBooks = 51,
  ZQRouteReadReaderBook = 1001,
};

}  // namespace zq
