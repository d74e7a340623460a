#pragma once
// What the EventSystem needs of the keyboard focus: that its object carries one, and a pass over
// this frame's keys after the pointer's. A header of its own, as EnsureEventSystem.h is, so the
// include goes one way: FocusNavigator.cpp, which reads the event system's hit test, defines them.
namespace eng {

class Object;

// Adds the focus to the event system's object.
void AddKeyRouting(Object& eventSystemObject);
// Routes this frame's keys, if the object has the focus.
void RouteKeys(Object& eventSystemObject);

}  // namespace eng
