#include "engine/cutout_history.h"

#include <cmath>
#include <new>

Matrix2 multiplyMatrix(const Matrix2& lhs, const Matrix2& rhs) {
    const double* a = lhs.m;
    const double* b = rhs.m;
    return Matrix2{{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                    a[2] * b[1] + a[3] * b[3]}};
}

bool isColourStep(const TransformNode& node) {
    const double* f = node.forward.m;
    return f[0] == f[1] && f[1] == f[2] && f[2] == f[3];
}

TransformHistory::TransformHistory()
    : root{kIdentityMatrix, kIdentityMatrix, nullptr, nullptr},
      head(&root),
      tail(&root),
      current(&root),
      lastAction(HistoryActionNone),
      colourCursor(nullptr) {}

TransformHistory::~TransformHistory() { resetTransformHistory(*this); }

namespace {

// Releases every node after the given one, which becomes the newest. The colour walk may have
// been pointing into what is released, so it is ended.
void dropAfter(TransformHistory& history, TransformNode* node) {
    TransformNode* doomed = node->next;
    while (doomed != nullptr) {
        TransformNode* following = doomed->next;
        delete doomed;
        doomed = following;
    }
    node->next = nullptr;
    history.tail = node;
    history.colourCursor = nullptr;
}

bool pushColourStep(TransformHistory& history, ColourStep code) {
    const double v = static_cast<double>(code);
    const Matrix2 all = {{v, v, v, v}};
    return pushTransformStep(history, all, all);
}

// Walks forward from node, stopping after the current step, to the first colour step.
int32_t colourStepFrom(TransformHistory& h, TransformNode* node) {
    for (; node != nullptr; node = node->next) {
        if (isColourStep(*node)) {
            h.colourCursor = node == h.current ? nullptr : node->next;
            return static_cast<int32_t>(node->forward.m[0]);
        }
        if (node == h.current) break;
    }
    h.colourCursor = nullptr;
    return ColourStepNone;
}

}  // namespace

void noteCutoutSmoothingSet(TransformHistory& history) {
    history.lastAction = HistoryActionSmoothing;
}

bool pushScaleStep(TransformHistory& history, double sx, double sy) {
    if (sx == 0.0 || sy == 0.0) return false;
    return pushTransformStep(history, Matrix2{{sx, 0.0, 0.0, sy}},
                             Matrix2{{1.0 / sx, 0.0, 0.0, 1.0 / sy}});
}

bool pushShearStep(TransformHistory& history, double k) {
    if (k == 0.0) return false;
    return pushTransformStep(history, Matrix2{{1.0, k, 0.0, 1.0}}, Matrix2{{1.0, -k, 0.0, 1.0}});
}

double foldRotationAngle(double angle) {
    // Whole turns are taken off one at a time, as the angle a drag produces lies within a turn
    // or two. An angle so large that subtracting a turn would not change it is first brought
    // near the range by fmod, so the loops always end.
    if (std::fabs(angle) > 1.0e6) angle = std::fmod(angle, kFullTurn);
    while (angle >= kFullTurn) angle -= kFullTurn;
    while (angle < 0.0) angle += kFullTurn;
    if (angle >= kMirrorFrom || angle <= kMirrorBelow) angle = kFullTurn - angle;
    return angle;
}

bool pushRotationStep(TransformHistory& history, double angle) {
    if (!std::isfinite(angle)) return false;
    const double a = foldRotationAngle(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return pushTransformStep(history, Matrix2{{c, -s, s, c}}, Matrix2{{c, s, -s, c}});
}

bool pushBlueToBlackStep(TransformHistory& history) {
    return pushColourStep(history, ColourStepBlueToBlack);
}
bool pushBlackToBlueStep(TransformHistory& history) {
    return pushColourStep(history, ColourStepBlackToBlue);
}
bool pushBlueClearStep(TransformHistory& history) {
    return pushColourStep(history, ColourStepBlueClear);
}

bool pushTransformStep(TransformHistory& h, const Matrix2& forward, const Matrix2& inverse) {
    // Allocate first, so that running out of memory leaves the history as it was.
    TransformNode* node = new (std::nothrow) TransformNode{forward, inverse, nullptr, nullptr};
    if (node == nullptr) return false;
    // Pushing after stepping back drops the steps ahead.
    if (h.current != h.tail) dropAfter(h, h.current);
    node->prev = h.tail;
    h.tail->next = node;
    h.tail = node;
    h.current = node;
    h.lastAction = HistoryActionPushed;
    return true;
}

bool transformHistoryBack(TransformHistory& h) {
    if (h.current->prev == nullptr) return false;
    h.current = h.current->prev;
    h.lastAction = HistoryActionBack;
    return true;
}

bool transformHistoryForward(TransformHistory& h) {
    if (h.current->next == nullptr) return false;
    h.current = h.current->next;
    h.lastAction = HistoryActionForward;
    return true;
}

bool rewindTransformHistory(TransformHistory& history) {
    while (transformHistoryBack(history)) {
    }
    return true;
}

void revertLastTransformAction(TransformHistory& h) {
    switch (h.lastAction) {
        case HistoryActionPushed:
            // After a push the current step is the newest; removing it (and, should anything
            // follow it, that too) makes the one before it newest and current.
            if (h.current->prev != nullptr) {
                TransformNode* previous = h.current->prev;
                dropAfter(h, previous);
                h.current = previous;
            }
            break;
        case HistoryActionBack:
            transformHistoryForward(h);
            break;
        case HistoryActionForward:
            transformHistoryBack(h);
            break;
        default:
            break;
    }
}

Matrix2 composedForwardMatrix(const TransformHistory& history) {
    Matrix2 m = kIdentityMatrix;
    for (const TransformNode* node = history.current; node != nullptr; node = node->prev) {
        if (!isColourStep(*node)) m = multiplyMatrix(m, node->forward);
    }
    return m;
}

Matrix2 composedInverseMatrix(const TransformHistory& h) {
    Matrix2 m = kIdentityMatrix;
    for (const TransformNode* node = h.head; node != nullptr; node = node->next) {
        if (!isColourStep(*node)) m = multiplyMatrix(m, node->inverse);
        if (node == h.current) break;
    }
    return m;
}

int32_t firstColourStep(TransformHistory& history) { return colourStepFrom(history, history.head); }

int32_t nextColourStep(TransformHistory& history) {
    return colourStepFrom(history, history.colourCursor);
}

void resetTransformHistory(TransformHistory& h) {
    dropAfter(h, &h.root);
    h.root = TransformNode{kIdentityMatrix, kIdentityMatrix, nullptr, nullptr};
    h.head = h.tail = h.current = &h.root;
    h.lastAction = HistoryActionNone;
    h.colourCursor = nullptr;
}
