// The notifications room: local notifications kept in the data folder, fire-time arithmetic and
// the listing for `quillop --notifications`. See docs/notify.md.
#pragma once

#include "platform/notify/file_notifications.h"
#include "platform/notify/fire_time.h"
#include "platform/notify/local_notifications.h"
#include "platform/notify/notification.h"
#include "platform/notify/pending_listing.h"
