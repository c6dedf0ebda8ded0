// The name of a message of the program's own, declared alone: a header that
// only names the type (an outcome that holds a message) includes this, so
// that a new message rebuilds only the files that use its words.
#pragma once

namespace labels {

enum class Message : int; // the messages themselves: labels/messages.h

} // namespace labels
