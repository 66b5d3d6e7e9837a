# The zone gadgets and zone actions are added here.
