/*
 * Keeps a node registered for touches, keys and accelerometer data exactly as long as it is
 * wanted. Each kind needs both its enabled flag and a running node: the setters store the flag and
 * touch the dispatchers only while running, and onEnter() and onExit() register and unregister the
 * kinds that are enabled. Settings made before the layer is on the stage therefore take effect
 * when it enters.
 */
#include "engine/scene/Layer.h"

#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchHandler.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The window size is read once, here; a layer doesn't follow later changes by itself.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// ---------------------------------------------------------------- touches

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // Priority applies in both modes, but swallowing is only passed on for a targeted delegate.
    if (mTouchMode == eTouchesOneByOne) {
        dispatcher->addTargetedDelegate(this, mTouchPriority, mSwallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, mTouchPriority);
    }
}

// Not virtual, unlike registering: it removes this layer as a delegate whichever way an override
// added it.
void Layer::unregisterWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == mTouchEnabled) return;
    mTouchEnabled = enabled;
    if (!mRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

// Goes through the virtual registerWithTouchDispatcher(), so a subclass's own way of registering
// is kept.
void Layer::reregisterTouches()
{
    if (!mTouchEnabled || !mRunning) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

// The two modes are added by different dispatcher calls, so a running layer has to be removed and
// added again.
void Layer::setTouchMode(TouchMode mode)
{
    if (mode == mTouchMode) return;
    mTouchMode = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority)
{
    if (priority == mTouchPriority) return;
    mTouchPriority = priority;
    if (!mTouchEnabled || !mRunning) return;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // The existing registration is moved instead of being renewed. The test matters because an
    // override of registerWithTouchDispatcher() may not have added this layer.
    if (dispatcher->containsDelegate(this)) dispatcher->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallows == mSwallowsTouches) return;
    mSwallowsTouches = swallows;
    if (!mTouchEnabled || !mRunning) return;
    TouchHandler* handler = Director::getInstance()->getTouchDispatcher()->findHandler(this);
    // With a standard handler the value is only stored, and is used when the layer next registers
    // as a targeted delegate.
    if (handler && handler->isTargeted()) handler->setSwallowsTouches(swallows);
}

// ---------------------------------------------------------------- keys and accelerometer

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == mKeypadEnabled) return;
    mKeypadEnabled = enabled;
    if (!mRunning) return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == mAccelerometerEnabled) return;
    mAccelerometerEnabled = enabled;
    if (!mRunning) return;
    AccelerometerDispatcher* accelerometer = Director::getInstance()->getAccelerometer();
    if (enabled) {
        accelerometer->addDelegate(this);
    } else {
        accelerometer->removeDelegate(this);
    }
}

// ---------------------------------------------------------------- life cycle

void Layer::onEnter()
{
    Director* director = Director::getInstance();
    // A layer registers before its children, so of equal priorities it is asked first.
    if (mTouchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    // Added after the base call, so for keys and accelerometer the child layers entered by that
    // call come first, the opposite of touches.
    if (mKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
    if (mAccelerometerEnabled) director->getAccelerometer()->addDelegate(this);
}

// Unregisters before the base class runs its exit, testing the same flags as onEnter(). The flags
// stay set, so the layer registers again when it next enters.
void Layer::onExit()
{
    Director* director = Director::getInstance();
    if (mTouchEnabled) unregisterWithTouchDispatcher();
    if (mKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    if (mAccelerometerEnabled) director->getAccelerometer()->removeDelegate(this);
    Node::onExit();
}

} // namespace engine
