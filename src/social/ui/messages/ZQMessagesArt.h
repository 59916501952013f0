#pragma once
// The pictures of the letter screens (the speech bubbles and their pressed looks, the send
// state icons), drawn in the "messages" table after the shared ones. Idempotent.
namespace zq {
void registerMessagesArt();
}
