#pragma once
// What the player needs of a record that can be played, and of one that gives an album.
#include <memory>

namespace zq {

class ZQPlayItem;
class ZQPlayAlbum;
class ZQDownloadItem;

class ZQPlayable {
 public:
  virtual ~ZQPlayable() = default;
  virtual std::shared_ptr<ZQPlayItem> convertToPlayItem() const = 0;
};

class ZQAlbumable {
 public:
  virtual ~ZQAlbumable() = default;
  virtual std::shared_ptr<ZQPlayAlbum> convertToAlbum() const = 0;
};

class ZQDownloadable {
 public:
  virtual ~ZQDownloadable() = default;
  virtual std::shared_ptr<ZQDownloadItem> convertToDownloadItem() const = 0;
};

}  // namespace zq
