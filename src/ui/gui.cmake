# The main window, its toolbar and handlers, the About window and the icon set are added here.
