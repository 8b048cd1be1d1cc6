#pragma once

#include "core/base/SingletonBehaviour.h"

#include <string>

// The store's own review service. This platform has none that the system may call, so the review prompt always
// shows its own dialog.
class ReviewManager : public SingletonBehaviour<ReviewManager>
{
    ENGINE_TYPE(ReviewManager, SingletonBehaviour<ReviewManager>)
public:
    bool CanReviewInApp() const { return _canReviewInApp; }

    // Whether an in-app review was requested: never here, so the caller shows its own prompt.
    bool RequestReview();

private:
    // The application's store identifiers, set by the deployment.
    int _iosID = 0;
    std::string _androidID;
    bool _canReviewInApp = false;
};
