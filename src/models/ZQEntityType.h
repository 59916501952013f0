#pragma once
// The code sets that say what an item is. Stored rows and replies carry these numbers as
// they are; code reads them by name.
#include <QtGlobal>

namespace zq {

// What a play list, the play history, collections, downloads, comments and tips belong to.
enum ZQPlayerEntityType : qint64 {
  ZQPlayerEntityNone = 0,  // not given yet
  ZQPlayerEntityProgramme = 2,
  ZQPlayerEntityBook = 4,
};

// What the service's comments, likes, dynamics and resource paths say a record is about: a
// comment's or like's entity type, a dynamic's dy_entityType, a comment notice's
// cEntityType, a reader book's resource path. The player's two are among them.
enum ZQCommentEntityType : qint64 {
  EntityTypeAlbum = 1,  // a programme, as older records name it
  EntityTypeProgramme = 2,
  EntityTypeBook = 4,
  EntityTypeDynamic = 5,
  EntityTypeGroupPost = 6,
  EntityTypeListenFolder = 7,
  EntityTypeTopic = 7,    // the like service's name of the same code
  EntityTypeComment = 8,  // a comment, as the like service names it
  EntityTypeReaderBook = 10,
};

// What a listener-group post carries (ZQLGDynamicEntity::entityType).
enum ZQLGPostEntityType : qint64 {
  ZQLGPostEntityRecording = 1,
  ZQLGPostEntityProgramme = 2,
  ZQLGPostEntityBook = 4,
};

// What the listen collections holding an item are looked up for (ZQGetFolderByEntityApi).
enum ZQFolderEntityType : qint64 {
  ZQFolderEntityBook = 1,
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
