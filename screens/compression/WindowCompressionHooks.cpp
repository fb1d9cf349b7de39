#include "screens/compression/WindowCompressionHooks.h"

#include "app/Preferences.h"
#include "app/ReviewsHelper.h"

CompressionModelHooks windowCompressionHooks()
{
    return CompressionModelHooks{
        [] { ReviewsHelper::shared().registerActions(1); },
        [] { return Preferences::shared()->keepOriginalDate(); },
    };
}
