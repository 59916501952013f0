#pragma once
// The art of the tipping screens: the green header of the tipping page, the message
// field's pencil, the success picture and failure icon of a tip, the strip's avatar
// placeholder and its "more" entry, and the amount badge of a record row. The shared
// pictures (card, close button, avatar placeholder, marks) come from the common and
// listen-collection tables, registered first. Idempotent.
namespace zq {
void registerRewardArt();
}
