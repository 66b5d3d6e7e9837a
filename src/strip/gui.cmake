# The preview window and the save command are added here.
