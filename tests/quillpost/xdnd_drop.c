/* xdnd-drop X Y URI: drops URI (a text/uri-list) at root point X, Y of the
   X display as a Linux file manager's drag does (the XDND protocol), on the
   window there that takes drops; Wine's X11 driver hands such a drop to the
   Windows program as WM_DROPFILES. A native program, built by the test that
   runs it. Exits 0 once the target says it finished, 1 when it refused the
   drop or did not answer within 10 s, 2 for wrong arguments, 3 without a
   display, 4 when no window at the point takes drops. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* display;

static Atom AtomOf(const char* name) {
    return XInternAtom(display, name, False);
}

static void SendMessage(Window to, const char* type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = to;
    event.xclient.message_type = AtomOf(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
}

/* The innermost window at the root point that says it takes drops. */
static Window DropTargetAt(int x, int y) {
    Window window = DefaultRootWindow(display), target = None, child;
    int inX, inY;
    for (;;) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = NULL;
        if (XGetWindowProperty(display, window, AtomOf("XdndAware"), 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            type != None) {
            target = window;
        }
        if (data != NULL) {
            XFree(data);
        }
        if (!XTranslateCoordinates(display, DefaultRootWindow(display), window, x, y, &inX, &inY,
                                   &child) ||
            child == None) {
            return target;
        }
        window = child;
    }
}

/* The dragged data, to the target that asks for it. */
static void AnswerRequest(const XSelectionRequestEvent* request, const char* uri) {
    XEvent answer;
    XChangeProperty(display, request->requestor, request->property, request->target, 8,
                    PropModeReplace, (const unsigned char*)uri, (int)strlen(uri));
    memset(&answer, 0, sizeof answer);
    answer.xselection.type = SelectionNotify;
    answer.xselection.requestor = request->requestor;
    answer.xselection.selection = request->selection;
    answer.xselection.target = request->target;
    answer.xselection.property = request->property;
    answer.xselection.time = request->time;
    XSendEvent(display, request->requestor, False, NoEventMask, &answer);
    XFlush(display);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const char* uri = argv[3];
    display = XOpenDisplay(NULL);
    if (display == NULL) {
        return 3;
    }
    const Window target = DropTargetAt(x, y);
    if (target == None) {
        return 4;
    }
    const Window source =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, AtomOf("XdndSelection"), source, CurrentTime);
    SendMessage(target, "XdndEnter", (long)source, 5L << 24, (long)AtomOf("text/uri-list"), 0, 0);
    SendMessage(target, "XdndPosition", (long)source, 0, (long)x << 16 | y, CurrentTime,
                (long)AtomOf("XdndActionCopy"));
    const time_t start = time(NULL);
    int dropped = 0;
    while (time(NULL) - start < 10) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) {
                AnswerRequest(&event.xselectionrequest, uri);
            } else if (event.type == ClientMessage &&
                       event.xclient.message_type == AtomOf("XdndStatus") && !dropped) {
                if ((event.xclient.data.l[1] & 1) == 0) {
                    return 1; /* refused */
                }
                SendMessage(target, "XdndDrop", (long)source, 0, CurrentTime, 0, 0);
                dropped = 1;
            } else if (event.type == ClientMessage &&
                       event.xclient.message_type == AtomOf("XdndFinished")) {
                return 0;
            }
        }
        const struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
    }
    return 1;
}
