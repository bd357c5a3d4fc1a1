// Buses of each declaration style: a descending input bus, an ascending one, an
// output bus with an offset, and an internal registered bus between them.
module buses (
    input  wire        clk,
    input  wire [7:0]  a,
    input  wire [0:3]  sel,
    output reg  [11:4] y
);
    reg [7:0] stage;

    always @(posedge clk) begin
        stage <= a ^ {sel, sel};
        y <= stage + {4'd0, sel};
    end
endmodule
